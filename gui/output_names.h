// SPDX-License-Identifier: BSD-3-Clause
// Choosing the Word file for each PDF of a batch: the folder typed for them,
// "name.docx" beside the PDF or in that folder, and "name (2).docx" style
// names against collisions.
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

enum class FolderProblem { None, Empty, NotAbsolute };

// The folder typed for the Word files as a path: surrounding white space
// removed, a leading "~" (alone or before "/") replaced by the home folder,
// then made lexically normal. A relative path is refused rather than taken
// from the program's current folder, which the user cannot see.
FolderProblem ResolveOutputFolder(const QString& typed, std::filesystem::path& folder);

// `folder` joined with the stem of `pdf`'s file name and ".docx".
std::filesystem::path WordFileFor(const std::filesystem::path& pdf,
                                  const std::filesystem::path& folder);

// The name a job gets within its batch: `path` unless another job took it,
// else the first "stem (n)ext" for n from 2 that no job took. Files on disk
// are not avoided here; the batch counts them and asks before replacing.
std::filesystem::path BatchOutputName(const std::filesystem::path& path, const TakenOutputs& taken);

// `path` when it is free, otherwise the first free "stem (n)ext" for n from
// 2 to 9999 beside it; `path` itself when all of those are taken too. Free
// means nothing exists there and no job took it.
std::filesystem::path MakeUniqueOutput(const std::filesystem::path& path,
                                       const TakenOutputs& taken);

}  // namespace leafpress
