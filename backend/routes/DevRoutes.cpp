// Developer builds' screenshot uploads: a PNG from a signed-in game, stored in the settings' folder under a
// name the server makes, so nothing the client sends can choose or escape the path.

#include <filesystem>
#include <fstream>

#include "backend/ApiError.h"
#include "backend/http/MultipartForm.h"
#include "backend/routes/RequestBody.h"
#include "backend/routes/Routes.h"
#include "backend/routes/Sessions.h"
#include "engine/base/Crypto.h"

namespace backend {
namespace {
constexpr size_t kMaxPictureBytes = 8 * 1024 * 1024;

// The PNG signature, then the header chunk every PNG opens with.
bool IsPng(std::string_view data) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  return data.size() >= 16 && data.substr(0, 8) == kSignature && data.substr(12, 4) == "IHDR";
}

// Written beside its final name and renamed, so the folder never shows half a picture.
std::string Store(const std::filesystem::path& folder, int64_t nowMs, std::string_view data) {
  std::filesystem::create_directories(folder);
  const std::string name = "screenshot-" + std::to_string(nowMs) + "-" + engine::RandomHex(8) + ".png";
  const std::filesystem::path part = folder / (name + ".part");
  {
    std::ofstream out(part, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out.flush()) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      throw ApiError(ErrorCode::InternalError, "the picture could not be stored");
    }
  }
  std::filesystem::rename(part, folder / name);
  return name;
}
}  // namespace

void AddDevRoutes(Router& router, RouteContext& context) {
  RouteContext* c = &context;
  router.Post("/Dev/UploadScreenshot", [c](const HttpRequest& r) {
    c->sessions.Authenticate(r.header("X-Session-Ticket"));
    auto boundary = MultipartBoundary(r.header("Content-Type"));
    if (!boundary) throw ApiError(ErrorCode::InvalidParams, "the upload must be a multipart/form-data form");
    auto parts = ParseMultipart(r.body, *boundary);
    if (!parts) throw ApiError(ErrorCode::InvalidParams, "the form cannot be read");
    const FormPart* picture = nullptr;
    for (const FormPart& part : *parts)
      if (part.name == "fileupload" && !part.fileName.empty()) picture = &part;
    if (!picture) throw ApiError(ErrorCode::InvalidParams, "the form holds no file \"fileupload\"");
    if (picture->data.size() > kMaxPictureBytes)
      throw ApiError(ErrorCode::RequestTooLarge, "a screenshot is at most 8 MB");
    if (!IsPng(picture->data)) throw ApiError(ErrorCode::InvalidParams, "the file is not a PNG");
    const std::string name = Store(c->settings.devUploadFolder, ToMillis(c->clock()), picture->data);
    return Ok({{"success", true}, {"message", "stored as " + name}});
  });
}

}  // namespace backend
