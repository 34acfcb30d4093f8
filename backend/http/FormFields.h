#pragma once
// The escaped texts of a request: %XX escapes in a path, and the name=value pairs of a query string or of an
// application/x-www-form-urlencoded body ('+' is a space there).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend {

// Undoes the client's %XX escapes; none when an escape is broken.
std::optional<std::string> PercentDecode(std::string_view text);

using FormFields = std::vector<std::pair<std::string, std::string>>;
// The pairs in the order sent ("a=1&b" gives b an empty value); none when an escape is broken.
std::optional<FormFields> ParseFormFields(std::string_view text);
// The value of the first pair of that name.
const std::string* FindField(const FormFields& fields, std::string_view name);

}  // namespace backend
