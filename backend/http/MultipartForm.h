#pragma once
// The parts of a multipart/form-data body (a browser's or the game's file upload): each part's field name,
// its file name and type when it is a file, and its bytes, which stay views into the body.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

struct FormPart {
  std::string name;         // the form field
  std::string fileName;     // empty for a text field
  std::string contentType;  // the part's own type, empty when not given
  std::string_view data;    // into the body
};

// The boundary of a "multipart/form-data; boundary=..." content type; none for any other type.
std::optional<std::string> MultipartBoundary(std::string_view contentType);
// The parts in the order sent; none when the body does not read as a form of that boundary.
std::optional<std::vector<FormPart>> ParseMultipart(std::string_view body, std::string_view boundary);

}  // namespace backend
