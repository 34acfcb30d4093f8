// The developer builds' screenshot upload: a signed-in game's PNG is stored under the server's own name; a
// file that is not a PNG, one over 8 MB, a form without the file, a request without a session and a server
// without the upload folder all store nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/ApiError.h"
#include "backend/http/MultipartForm.h"
#include "engine/base/Crypto.h"
#include "engine/base/HttpRequest.h"
#include "tests/backend/TestServer.h"

namespace {

using backend::ErrorCode;
using testing_backend::Reply;
using testing_backend::TestClient;
using testing_backend::TestServer;

// Posts multipart forms to the upload route and then looks into the upload folder, so each outcome
// is judged by the answer and by what is on disk. The fixture picks a fresh folder name, sets the
// limits before the server starts and signs a player in for the ticket. Upload builds the form,
// and Stored lists what the server kept. The last test calls the form parser directly, with no
// server. This boundary goes into both the encoded body and the Content-Type header, which must
// agree for the form to be read.
constexpr const char* kBoundary = "test-boundary-51c2";

// Makes data that begins like a PNG: 8 signature bytes, a 4-byte chunk length and "IHDR", then 'p'
// as filler. The explicit 16 keeps the zero bytes, and the max keeps the header whole, so Png(8)
// is 16 bytes long and Png(64) adds 48 of filler.
std::string Png(size_t bytes) {
  std::string data("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  data.resize(std::max(bytes, data.size()), 'p');
  return data;
}

class DevUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("idlecats-uploads-" + engine::RandomHex(6));
    server_.settings.devUploadFolder = folder_.string();
    server_.settings.maxBodyBytes = 12 * 1024 * 1024;  // room for a form over 8 MB: the route's own limit refuses it
    ASSERT_TRUE(server_.Start());
    client_ = std::make_unique<TestClient>(server_.port());
    ticket_ = server_.NewPlayer(*client_, "dev-" + engine::RandomHex(4)).second;
  }
  // Runs while server_ is still alive, since members are destroyed after TearDown; a folder that
  // was never created is no error here.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  Reply Upload(const std::vector<engine::HttpFile>& files, const std::string& ticket) {
    const std::string body = engine::HttpMultipartEncode(
        {{"module_srl", "1"}, {"title", "test"}, {"content", "screenshot"}, {"member_srl", "4"}}, files, kBoundary);
    return client_->Post("/Dev/UploadScreenshot", body, ticket,
                         {{"Content-Type", std::string("multipart/form-data; boundary=") + kBoundary}});
  }
  std::vector<std::filesystem::path> Stored() const {
    std::vector<std::filesystem::path> files;
    // The fixture doesn't create the folder, and a directory_iterator on a missing path would
    // throw, so a missing folder counts as nothing stored.
    if (std::filesystem::exists(folder_))
      for (const auto& entry : std::filesystem::directory_iterator(folder_)) files.push_back(entry.path());
    return files;
  }

  std::filesystem::path folder_;
  TestServer server_{"sqlite"};
  std::unique_ptr<TestClient> client_;
  std::string ticket_;
};

TEST_F(DevUploadTest, APngIsStoredUnderTheServersOwnName) {
  const std::string picture = Png(4096);
  // The file name tries to climb out of the folder, and its last part is distinctive enough to
  // search for in the stored name.
  Reply r = Upload({{"fileupload", "../../etc/uploaded_image.png", "image/png", picture}}, ticket_);
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(r.data()["success"], true);
  auto files = Stored();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].parent_path(), folder_) << "the client's path is never used";
  EXPECT_EQ(files[0].extension(), ".png");
  EXPECT_EQ(files[0].filename().string().find("uploaded_image"), std::string::npos);
  // The answer's message has to contain the name the server chose.
  EXPECT_NE(r.data()["message"].get<std::string>().find(files[0].filename().string()), std::string::npos);
  std::ifstream in(files[0], std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), picture);
}

TEST_F(DevUploadTest, RefusalsStoreNothing) {
  struct Case {
    const char* name;
    std::vector<engine::HttpFile> files;
    bool signedIn;
    int status;
    ErrorCode code;
  };
  // The false signature case is also 16 bytes long, so its missing IHDR is what differs, not its
  // length. The large one is 8,388,609 bytes, one over the limit, and still fits the 12 MB body
  // setting together with its form fields.
  const Case cases[] = {
      {"not a PNG", {{"fileupload", "shot.png", "image/png", std::string(4096, 'j')}}, true, 400,
       ErrorCode::InvalidParams},
      {"a PNG signature without its header chunk", {{"fileupload", "shot.png", "image/png", Png(8).substr(0, 8) + "xxxxxxxx"}},
       true, 400, ErrorCode::InvalidParams},
      {"no file field", {{"picture", "shot.png", "image/png", Png(64)}}, true, 400, ErrorCode::InvalidParams},
      {"over 8 MB", {{"fileupload", "shot.png", "image/png", Png(8 * 1024 * 1024 + 1)}}, true, 413,
       ErrorCode::RequestTooLarge},
      {"no session", {{"fileupload", "shot.png", "image/png", Png(64)}}, false, 401, ErrorCode::NotAuthenticated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client_->Close();  // a refused large body may close the connection
    Reply r = Upload(c.files, c.signedIn ? ticket_ : "");
    EXPECT_EQ(r.status, c.status) << r.body;
    // The error code is compared only when the answer is a JSON object; the status has to match
    // either way.
    if (r.json.is_object()) {
      EXPECT_EQ(r.errorCode(), static_cast<int>(c.code)) << r.body;
    }
    // Checked after each case, so a stored file is reported under the case that left it.
    EXPECT_TRUE(Stored().empty());
  }
  client_->Close();
  // A valid session with another content type: the field name alone doesn't make it an upload.
  Reply form = client_->Post("/Dev/UploadScreenshot", "fileupload=x", ticket_,
                             {{"Content-Type", "application/x-www-form-urlencoded"}});
  EXPECT_EQ(form.status, 400) << form.body;
}

TEST(DevUploadRoute, IsOffWithoutItsFolder) {
  TestServer server{"sqlite"};
  ASSERT_TRUE(server.Start());
  TestClient client(server.port());
  const std::string ticket = server.NewPlayer(client, "dev-" + engine::RandomHex(4)).second;
  // A well-formed picture and a valid ticket, so the 404 comes from the unset folder.
  const std::string body = engine::HttpMultipartEncode({}, {{"fileupload", "a.png", "image/png", Png(64)}}, kBoundary);
  Reply r = client.Post("/Dev/UploadScreenshot", body, ticket,
                        {{"Content-Type", std::string("multipart/form-data; boundary=") + kBoundary}});
  EXPECT_EQ(r.status, 404) << r.body;
}

TEST(MultipartForm, ReadsWhatTheGameSendsAndRefusesBrokenForms) {
  // With boundary "b" a delimiter line starts with "--b"; the title's second line, "-b--", is one
  // dash short and must stay data. The quotes in the field and file names would end the quoted
  // header value early, and are expected back as underscores.
  const std::string body = engine::HttpMultipartEncode({{"title", "a\r\n-b--"}, {"na\"me", "v"}},
                                                       {{"fileupload", "x\".png", "image/png", std::string("\0\r\n1", 4)}}, "b");
  auto parts = backend::ParseMultipart(body, "b");
  ASSERT_TRUE(parts.has_value());
  ASSERT_EQ(parts->size(), 3u);
  EXPECT_EQ((*parts)[0].name, "title");
  EXPECT_EQ((*parts)[0].data, "a\r\n-b--") << "only a whole delimiter line ends a part";
  EXPECT_EQ((*parts)[1].name, "na_me");
  EXPECT_EQ((*parts)[2].fileName, "x_.png");
  EXPECT_EQ((*parts)[2].contentType, "image/png");
  EXPECT_EQ((*parts)[2].data, std::string_view("\0\r\n1", 4));

  // In turn: no data, a delimiter with nothing after it, a part that is never closed, a part
  // without a name, and a form using another boundary.
  for (const char* broken : {"", "--b", "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nunterminated",
                             "--b\r\nContent-Type: text/plain\r\n\r\nx\r\n--b--\r\n", "--c\r\n"})
    EXPECT_FALSE(backend::ParseMultipart(broken, "b").has_value()) << broken;
  // The quotes are dropped, but the space inside them belongs to the boundary.
  EXPECT_EQ(backend::MultipartBoundary("multipart/form-data; boundary=\"q r\""), "q r");
  EXPECT_FALSE(backend::MultipartBoundary("application/json").has_value());
  EXPECT_FALSE(backend::MultipartBoundary("multipart/form-data").has_value());
}

}  // namespace
