// Choosing the Word file for each PDF of a batch: "name.docx" beside the
// PDF or in one folder, and "name (2).docx" style names against collisions.
#pragma once

#include <QSet>
#include <QString>
#include <filesystem>

namespace leafpress {

// Output paths already planned in this batch, as LowerCaseKey gives them.
// Collisions are judged case-insensitively on every system: at worst a free
// "name (2).docx" is picked more often, never is a file overwritten.
using TakenOutputs = QSet<QString>;

// The path lower-cased character by character.
QString LowerCaseKey(const std::filesystem::path& path);

// True when the file system reports anything at `path`; a path that cannot
// be examined counts as free.
bool PathExists(const std::filesystem::path& path);

// `folder` joined with the stem of `pdf`'s file name and ".docx".
std::filesystem::path WordFileFor(const std::filesystem::path& pdf,
                                  const std::filesystem::path& folder);

// `path` when it is free, otherwise the first free "stem (n)ext" for n from
// 2 to 9999 beside it; `path` itself when all of those are taken too.
std::filesystem::path MakeUniqueOutput(const std::filesystem::path& path,
                                       const TakenOutputs& taken);

}  // namespace leafpress
