#pragma once
// Runs the built programs (idlecats above all) with arguments and collects its exit code and output (both streams).

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ProcessResult {
  int exitCode;
  std::string output;
};

// Runs a program of the build (a path below the build folder) with arguments.
inline ProcessResult RunBuiltProgram(const std::string& program, const std::string& args, const std::string& env = "") {
  std::string cmd = env + std::string(IDLECATS_BINARY_DIR) + "/" + program + " " + args + " 2>&1";
  ProcessResult r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// `env` prefixes the command, e.g. "env -u DISPLAY " to run without a display.
inline ProcessResult RunIdlecats(const std::string& args, const std::string& env = "") {
  return RunBuiltProgram("idlecats", args, env);
}
