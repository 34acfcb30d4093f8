// content-catalog: copies the content folder into the build folder and writes its catalog.json there.
//   content-catalog --content <repo>/content --out <build>/content

#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/assets/CatalogBuilder.h"

int main(int argc, char** argv) {
  CLI::App app{"Writes the content catalogue (addresses, labels, sizes, SHA-256) beside a copy of the content"};
  std::string content, out;
  app.add_option("--content", content, "the authored content folder (holds addresses.json)")->required();
  app.add_option("--out", out, "where the copy and catalog.json go")->required();
  // A bad flag or value: one line and exit code 2; --help prints the usage and exits 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "content-catalog: " << e.what() << "\n";
    return 2;
  }
  std::string error;
  if (!engine::WriteContentFolder(content, out, error)) {
    std::cerr << "content-catalog: " << error << "\n";
    return 1;
  }
  return 0;
}
