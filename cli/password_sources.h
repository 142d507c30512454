// SPDX-License-Identifier: BSD-3-Clause
// Where leafconv's password comes from besides --password, which every user
// of the machine can read in the process list: a file, the environment, or a
// question on the terminal. Nothing here ever prints or logs a password.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace leaf::cli {

// The environment variable that holds a password.
inline constexpr char kPasswordVariable[] = "LEAFCONV_PASSWORD";
// How often the terminal prompt asks before the wrong password stands.
inline constexpr int kPromptTries = 3;
// Longer lines are refused from a file and cut at the prompt: PDF passwords
// are at most 127 bytes, so anything this long is not one.
inline constexpr size_t kLongestPasswordBytes = 4096;

// The first line of the file without its line end (LF or CR LF). False with a
// message naming the file when it cannot be read or the line is too long.
bool ReadPasswordFile(const std::filesystem::path& path, std::string& password,
                      std::string& message);

// LEAFCONV_PASSWORD when it is set and not empty.
std::optional<std::string> PasswordFromEnvironment();

// Asks for a password on the controlling terminal with echo turned off (and
// restored, also when a signal ends the program meanwhile). False when there
// is no terminal or input ended before a line was typed.
bool PromptPassword(const std::string& prompt, std::string& password);

// Overwrites the text's bytes before it is released.
void Wipe(std::string& secret);

}  // namespace leaf::cli
