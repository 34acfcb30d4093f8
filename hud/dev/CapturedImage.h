#pragma once
// A developer button that uploads the current screen: the frame is read once drawn, encoded as PNG and sent
// as a form to `uploadURL` (our server's screenshot upload, signed with the session). The result is only
// logged. Built only with IDLECATS_DEV_TOOLS.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"

class CapturedImage : public engine::Component {
 public:
  static constexpr const char* kUploadPath = "/Dev/UploadScreenshot";

  engine::Ref<engine::Button> thisBtn;
  std::string uploadURL;  // empty: the server's screenshot upload

  void Start() override;  // binds the button to CaptureScreen unless the template bound it
  void CaptureScreen();   // uploads with the fixed test values
  void UploadPost(const std::string& moduleSrl, const std::string& title, const std::string& content,
                  const std::string& memberSrl);

  // The drawn frame as PNG bytes; none when nothing draws pixels (a headless run).
  static std::optional<std::string> ScreenPng();

 private:
  engine::Routine IeUpload(std::string moduleSrl, std::string title, std::string content, std::string memberSrl);
};
