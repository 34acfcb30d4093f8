#pragma once
// One back-end exchange as the title's routines make it: the request's callbacks only fill this record,
// and the routine polls it once a frame.
//
//   auto answer = ServerAnswer<GetTitleDataResult>::Make();
//   PlayFabClientAPI::GetTitleData({}, answer->OnSuccess(), answer->OnError());
//   auto wait = answer->Wait();
//   co_await wait;

#include <memory>
#include <optional>

#include "engine/core/Routine.h"
#include "platform/PlayFabModels.h"

template <class R>
class ServerAnswer : public std::enable_shared_from_this<ServerAnswer<R>> {
 public:
  static std::shared_ptr<ServerAnswer> Make() { return std::make_shared<ServerAnswer>(); }

  bool done = false;
  std::optional<R> result;     // set on success
  PlayFab::PlayFabError error;  // set on failure
  bool ok() const { return result.has_value(); }

  PlayFab::ResultCallback<R> OnSuccess() {
    return [self = this->shared_from_this()](const R& r) {
      self->result = r;
      self->done = true;
    };
  }
  PlayFab::ErrorCallback OnError() {
    return [self = this->shared_from_this()](const PlayFab::PlayFabError& e) {
      self->error = e;
      self->done = true;
    };
  }
  // Until an answer has arrived; the routine's own shared pointer keeps the record alive meanwhile.
  auto Wait() const {
    return engine::WaitUntil([this] { return done; });
  }
};
