/*
 * Takes a click on the developer button to an upload of the current screen. CaptureScreen and
 * UploadPost only start a coroutine; IeUpload then waits for the frame, gets the picture from
 * ScreenPng, works out the address, posts a multipart form and logs the answer. The picture passes
 * through a temporary file, because the renderer saves to a path, and goes on from there as bytes
 * in memory. Without a picture or an HTTP client the run ends with a log line and nothing is sent.
 */
#include "hud/dev/CapturedImage.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/base/Crypto.h"
#include "engine/base/HttpClient.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"

void CapturedImage::Start() {
  if (!thisBtn) thisBtn = GetComponent<engine::Button>();
  if (thisBtn && thisBtn->onClick.GetPersistentEventCount() == 0) thisBtn->onClick.AddListener([this] { CaptureScreen(); });
}

void CapturedImage::CaptureScreen() { UploadPost("1", "개발 빌드 화면", "개발 빌드에서 올린 스크린샷", "4"); }

void CapturedImage::UploadPost(const std::string& moduleSrl, const std::string& title, const std::string& content,
                               const std::string& memberSrl) {
  StartCoroutine(IeUpload(moduleSrl, title, content, memberSrl));
}

std::optional<std::string> CapturedImage::ScreenPng() {
  auto* window = dynamic_cast<engine::SdlRenderer*>(&engine::UiSystem::Get().renderer());
  if (!window) return std::nullopt;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("idlecats-capture-" + engine::RandomHex(6) + ".png");
  // SaveScreenshot reports trouble as a non-empty text, so an empty return is the success case.
  if (!window->SaveScreenshot(file.string()).empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Closed before the removal, because Windows refuses to delete a file that is still open.
  in.close();
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return bytes.str();
}

// The strings are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first co_await.
engine::Routine CapturedImage::IeUpload(std::string moduleSrl, std::string title, std::string content,
                                        std::string memberSrl) {
  co_await engine::WaitForEndOfFrame{};
  std::optional<std::string> png = ScreenPng();
  engine::HttpClient* http = PlayFab::PlayFabSettings::http;
  if (!png || !http) {
    engine::Log::Info(std::string("이미지 업로드 실패: ") + (png ? "no connection" : "no drawn screen to capture"));
    co_return;
  }
  std::string url = uploadURL;
  if (url.empty()) {
    url = PlayFab::PlayFabSettings::serverUrl;
    // kUploadPath begins with a slash, so one at the end of the server address is dropped to avoid
    // a double one.
    if (!url.empty() && url.back() == '/') url.pop_back();
    url += kUploadPath;
  }
  engine::HttpOptions options;
  PlayFab::PlayFabClientAPI::AddSessionTicket(options.headers);
  engine::HttpRequestPtr request = http->PostMultipart(
      url, {{"module_srl", moduleSrl}, {"title", title}, {"content", content}, {"member_srl", memberSrl}},
      {{"fileupload", "uploaded_image.png", "image/png", std::move(*png)}}, options);
  co_await request;
  const engine::HttpResponse& answer = request->response();
  if (answer.ok()) engine::Log::Info("이미지 업로드 성공: " + answer.body);
  else
    engine::Log::Info("이미지 업로드 실패: " + (answer.transportFailed() ? answer.transportError
                                                                       : "HTTP " + std::to_string(answer.status) + " " + answer.body));
}
