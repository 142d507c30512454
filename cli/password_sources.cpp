// SPDX-License-Identifier: BSD-3-Clause
#include "cli/password_sources.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/base/paths.h"
#include "cli/standard_streams.h"

namespace leaf::cli {
namespace {

// The terminal's settings while echo is off, for the signal handler.
int g_terminal = -1;
termios g_savedSettings{};

// Signals that end a program at the prompt (Ctrl-C, Ctrl-\, a closed
// terminal, kill): each gives the terminal its echo back first.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};

void RestoreTerminalAndEnd(int signal) {
  tcsetattr(g_terminal, TCSAFLUSH, &g_savedSettings);
  ::signal(signal, SIG_DFL);
  raise(signal);
}


// One line from the terminal, without its line end; the part beyond the
// longest password is read and dropped. False at end of input before a line.
bool ReadLine(int fd, std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!any) return false;
      break;  // end of input after some characters ends the line too
    }
    any = true;
    if (c == '\n') break;
    if (line.size() < kLongestPasswordBytes) line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

bool ReadPasswordFile(const std::filesystem::path& path, std::string& password,
                      std::string& message) {
  password.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    message = "Cannot read the password file " + PathToUtf8(path);
    return false;
  }
  bool tooLong = false;
  for (int c = std::getc(file); c != EOF && c != '\n'; c = std::getc(file)) {
    if (password.size() == kLongestPasswordBytes) {
      tooLong = true;
      break;
    }
    password.push_back(static_cast<char>(c));
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || tooLong) {
    Wipe(password);
    message = failed ? "Cannot read the password file " + PathToUtf8(path)
                     : "The first line of the password file " + PathToUtf8(path) +
                           " is too long for a password";
    return false;
  }
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return true;
}

std::optional<std::string> PasswordFromEnvironment() {
  const char* value = std::getenv(kPasswordVariable);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

bool PromptPassword(const std::string& prompt, std::string& password) {
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) {
    close(fd);
    return false;
  }
  g_terminal = fd;
  g_savedSettings = saved;
  struct sigaction restore {};
  restore.sa_handler = RestoreTerminalAndEnd;
  sigemptyset(&restore.sa_mask);
  struct sigaction previous[std::size(kEndingSignals)] = {};
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &restore, &previous[i]);
  }

  termios quiet = saved;
  // No echo of the typed characters, but the closing line feed is echoed so
  // that what follows starts on a line of its own.
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK);
  quiet.c_lflag |= ECHONL;
  // Echo goes off before the prompt shows, so nothing typed after it is
  // ever echoed; what was typed before it is dropped.
  bool answered = false;
  if (tcsetattr(fd, TCSAFLUSH, &quiet) == 0) {
    WriteAll(fd, prompt);
    answered = ReadLine(fd, password);
    tcsetattr(fd, TCSAFLUSH, &saved);
    if (!answered) WriteAll(fd, "\n");
  }

  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &previous[i], nullptr);
  }
  g_terminal = -1;
  close(fd);
  return answered;
}

void Wipe(std::string& secret) {
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

}  // namespace leaf::cli
