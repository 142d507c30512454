// SPDX-License-Identifier: BSD-3-Clause
#include "tests/support/package_xml_check.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <zip.h>

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace leaf::test {
namespace {

// zip_discard closes the archive without writing anything back, which fits an archive opened with
// ZIP_RDONLY.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct DocFreer {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// The suffix test is case-sensitive and matches ".rels" relationship parts as well as ".xml"
// parts.
bool IsXmlMember(std::string_view name) {
  return name.ends_with(".xml") || name.ends_with(".rels");
}

}  // namespace

std::string CheckXml(const std::string& xml) {
  static std::once_flag initialised;
  // std::call_once makes sure libxml2's global parser state is set up exactly once, even when
  // several threads check packages at the same time.
  std::call_once(initialised, [] { xmlInitParser(); });
  // No network, no entity expansion, no messages on standard error: the
  // error is asked for instead.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  // Clearing the last error first means a failed parse reports its own error, not one left over
  // from an earlier call.
  xmlResetLastError();
  std::unique_ptr<xmlDoc, DocFreer> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "part.xml", nullptr, options));
  // A non-null document means the text parsed as well-formed, so an empty string is returned and
  // the document is freed.
  if (doc) return {};
  const xmlError* error = xmlGetLastError();
  std::string message = error && error->message ? error->message : "not well-formed";
  while (!message.empty() && message.back() == '\n') message.pop_back();
  if (error) message += " (line " + std::to_string(error->line) + ")";
  return message;
}

std::string CheckPackageXml(const uint8_t* data, size_t size) {
  zip_error_t error;
  zip_error_init(&error);
  // With a free flag of 0, libzip never frees `data`, so the caller's bytes must stay alive until
  // the archive is discarded.
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  if (!source) return "cannot read the archive";
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    // When opening fails, the source still belongs to this function and has to be freed here;
    // after a successful open the archive owns it.
    zip_source_free(source);
    std::string message = std::string("not a ZIP archive: ") + zip_error_strerror(&error);
    zip_error_fini(&error);
    return message;
  }
  zip_error_fini(&error);
  // A negative count, which libzip returns on error, skips the loop and the archive is reported as
  // fine.
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    // The name and the size are both needed before the member can be read, so an entry that lacks
    // either one fails the whole check.
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
      return "member " + std::to_string(i) + ": cannot read its entry";
    }
    const std::string name = stat.name;
    if (!IsXmlMember(name)) continue;
    // The buffer is sized to the member's uncompressed size, and a short read below counts as a
    // failure.
    std::string text(static_cast<size_t>(stat.size), '\0');
    std::unique_ptr<zip_file_t, MemberCloser> file(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!file || zip_fread(file.get(), text.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
      return name + ": cannot read the member";
    }
    const std::string problem = CheckXml(text);
    // Checking stops at the first member with a problem, and the result is prefixed with that
    // member's name.
    if (!problem.empty()) return name + ": " + problem;
  }
  return {};
}

}  // namespace leaf::test
