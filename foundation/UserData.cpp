#include "foundation/UserData.h"

#include "engine/base/Log.h"

std::string UserData::ToJson() const {
  // The record's fields are not part of its JSON form: the wrapper it writes is empty.
  const std::string json = "{}";
  engine::Log::Info(json);
  return json;
}
