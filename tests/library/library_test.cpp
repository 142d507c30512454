// SPDX-License-Identifier: BSD-3-Clause
// The public library through its installed header alone: conversions from
// files and memory, the options by name, progress, cancelling, passwords
// and errors. The documents are read back with libzip, not our own reader.
#include <leafpress/leafpress.h>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/pdf_writer.h"

namespace {

namespace fs = std::filesystem;

// Builds a two-page PDF in memory with one line of text per page, so each conversion reports
// progress 1 of 2 and then 2 of 2.
std::string TwoPagePdf() {
  std::vector<leaf::test::FixturePage> pages(2);
  pages[0].content = leaf::test::TextAt(72, 700, "F1", 12, "Hello from page one");
  pages[1].content = leaf::test::TextAt(72, 700, "F1", 12, "And page two");
  return leaf::test::BuildPdf(pages);
}

// Returns the whole file as bytes. A missing file yields an empty string, because the stream reads
// nothing.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any existing file, which is how each case below restores "mine" before converting.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// word/document.xml of a package, read by libzip; empty when unreadable.
std::string DocumentXml(const std::string& package) {
  // The source is made with freep 0, so libzip never frees package's bytes, and package must
  // outlive the archive. If the open fails, the source is still ours to free. After a successful
  // open, zip_close frees the source along with the archive.
  zip_error_t error;
  zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
  if (!source) return {};
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive) {
    zip_source_free(source);
    return {};
  }
  std::string xml;
  if (zip_file_t* file = zip_fopen(archive, "word/document.xml", 0)) {
    char chunk[4096];
    // Reads in 4096-byte chunks until zip_fread returns 0 at the end or -1 on error. A missing
    // entry leaves xml empty.
    for (zip_int64_t got; (got = zip_fread(file, chunk, sizeof chunk)) > 0;) xml.append(chunk, got);
    zip_fclose(file);
  }
  zip_close(archive);
  return xml;
}

// Each test gets its own folder, named from the process id and the test name, so concurrent runs
// and separate tests never share files. TearDown removes the folder with everything in it.
class LibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("leafpress-library-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // An encrypted copy of `pdf` opened by "secret"; empty without qpdf.
  fs::path Encrypted(const std::string& pdf) {
    // Runs qpdf with user password "secret", owner password "owner" and 256-bit keys, quoting both
    // paths for the shell. Any non-zero exit, including qpdf not being installed, returns an empty
    // path so the caller can skip.
    WriteFile(folder_ / "plain.pdf", pdf);
    const std::string command = "qpdf --encrypt secret owner 256 -- '" + (folder_ / "plain.pdf").string() +
                                "' '" + (folder_ / "locked.pdf").string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    return folder_ / "locked.pdf";
  }

  fs::path folder_;
};

TEST_F(LibraryTest, ConvertsFromAndToFilesAndMemory) {
  const std::string pdf = TwoPagePdf();
  WriteFile(folder_ / "in.pdf", pdf);
  std::vector<int> progress;
  leafpress::Callbacks callbacks;
  callbacks.progress = [&progress](int done, int count) {
    // Packs each report as done*100+count, so 1 of 2 becomes 102 and 2 of 2 becomes 202. Returning
    // true lets the conversion go on.
    progress.push_back(done * 100 + count);
    return true;
  };
  const leafpress::Result fromFile = leafpress::Convert(leafpress::Input::File(folder_ / "in.pdf"),
                                                        leafpress::Output::File(folder_ / "out.docx"),
                                                        {}, callbacks);
  EXPECT_EQ(fromFile.pages, 2);
  EXPECT_GE(fromFile.paragraphs, 2);
  EXPECT_TRUE(fromFile.warnings.empty());
  EXPECT_EQ(progress, (std::vector<int>{102, 202}));
  const std::string fileXml = DocumentXml(ReadFile(folder_ / "out.docx"));
  EXPECT_NE(fileXml.find("Hello from page one"), std::string::npos);
  // A successful file conversion leaves no .partial file behind.
  EXPECT_FALSE(fs::exists(folder_ / "out.docx.partial"));

  std::vector<uint8_t> docx;
  const leafpress::Result inMemory = leafpress::Convert(
      leafpress::Input::Memory(reinterpret_cast<const uint8_t*>(pdf.data()), pdf.size()),
      leafpress::Output::Memory(docx));
  EXPECT_EQ(inMemory.pages, 2);
  // The memory output must produce the same document.xml as the file output made from the same
  // PDF.
  EXPECT_EQ(DocumentXml(std::string(docx.begin(), docx.end())), fileXml);
}

// Walks the published option table. Each switch must read its default and then flip. Each number
// must accept its most and throw out_of_range one step beyond either bound. Each text option must
// start empty.
TEST_F(LibraryTest, OptionsByNameFollowTheTable) {
  const std::vector<leafpress::OptionInfo> infos = leafpress::AvailableOptions();
  leafpress::Options options;
  for (const leafpress::OptionInfo& info : infos) {
    SCOPED_TRACE(info.name);
    EXPECT_FALSE(info.help.empty());
    switch (info.kind) {
      case leafpress::OptionKind::kSwitch:
        EXPECT_EQ(options.Switch(info.name), info.switchDefault);
        options.SetSwitch(info.name, !info.switchDefault);
        EXPECT_EQ(options.Switch(info.name), !info.switchDefault);
        break;
      case leafpress::OptionKind::kNumber:
        EXPECT_EQ(options.Number(info.name), info.numberDefault);
        options.SetNumber(info.name, info.most);
        EXPECT_EQ(options.Number(info.name), info.most);
        EXPECT_THROW(options.SetNumber(info.name, info.most + 1), std::out_of_range);
        EXPECT_THROW(options.SetNumber(info.name, info.least - 1), std::out_of_range);
        break;
      case leafpress::OptionKind::kText: EXPECT_EQ(options.Text(info.name), ""); break;
    }
  }
  // The names the command line's switches give, whichever way they point:
  // "images" is on unless "--no-images", whose help text tells what off does.
  const auto images = std::find_if(infos.begin(), infos.end(), [](const auto& i) { return i.name == "images"; });
  ASSERT_NE(images, infos.end());
  EXPECT_FALSE(images->helpWhen);
  for (const char* name : {"images", "tables", "keep_headers", "clobber", "structure", "compress"}) {
    EXPECT_NO_THROW((void)options.Switch(name)) << name;
  }
  // SetSwitch rejects both "no_images" and "dpi" with invalid_argument. A text value it refuses
  // throws out_of_range, as an out-of-range number does.
  EXPECT_THROW(options.SetSwitch("no_images", false), std::invalid_argument);
  EXPECT_THROW(options.SetSwitch("dpi", true), std::invalid_argument);
  EXPECT_THROW(options.SetText("ocr_lang", "../../etc/passwd"), std::out_of_range);
  options.SetText("ocr_lang", "eng+deu");
  EXPECT_EQ(options.Text("ocr_lang"), "eng+deu");
}

TEST_F(LibraryTest, ClobberOffKeepsAnExistingDocument) {
  WriteFile(folder_ / "in.pdf", TwoPagePdf());
  WriteFile(folder_ / "out.docx", "mine");
  leafpress::Options options;
  // With clobber off, the conversion reports keptExisting and leaves the existing file untouched.
  options.SetSwitch("clobber", false);
  const leafpress::Result result = leafpress::Convert(leafpress::Input::File(folder_ / "in.pdf"),
                                                      leafpress::Output::File(folder_ / "out.docx"), options);
  EXPECT_TRUE(result.keptExisting);
  EXPECT_EQ(ReadFile(folder_ / "out.docx"), "mine");
}

// Cancelling, a callback's own exception and a failed conversion all leave
// an existing document and a buffer as they were.
TEST_F(LibraryTest, FailuresLeaveTheOutputAlone) {
  WriteFile(folder_ / "in.pdf", TwoPagePdf());
  WriteFile(folder_ / "not.pdf", "just some text, no PDF");
  struct Case {
    const char* name;
    const char* input;
    std::function<bool(int, int)> progress;
    // kNone marks the case where the callback's own exception must come out unchanged, instead of
    // as a ConversionError.
    leafpress::ErrorCode code;  // kNone: the callback's exception
    const char* message;
  };
  const Case cases[] = {
      {"cancel", "in.pdf", [](int, int) { return false; }, leafpress::ErrorCode::kCancelled, "Cancelled"},
      {"throw", "in.pdf", [](int, int) -> bool { throw std::logic_error("callback"); },
       leafpress::ErrorCode::kNone, "callback"},
      {"not a PDF", "not.pdf", {}, leafpress::ErrorCode::kNotPdf, "Not a PDF file or the PDF is corrupted"},
      {"missing", "gone.pdf", {}, leafpress::ErrorCode::kCannotOpenFile,
       "File not found or could not be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(folder_ / "out.docx", "mine");
    // The buffer starts as {1,2,3}, so any write to it, even a partial one, would show in the
    // final check.
    std::vector<uint8_t> buffer{1, 2, 3};
    leafpress::Callbacks callbacks;
    callbacks.progress = c.progress;
    // Every case runs twice, once with a file output and once with a memory output, and both must
    // leave their target as it was.
    for (const leafpress::Output& output :
         {leafpress::Output::File(folder_ / "out.docx"), leafpress::Output::Memory(buffer)}) {
      try {
        leafpress::Convert(leafpress::Input::File(folder_ / c.input), output, {}, callbacks);
        ADD_FAILURE() << "no exception";
      } catch (const leafpress::ConversionError& error) {
        EXPECT_EQ(error.code(), c.code);
        EXPECT_STREQ(error.what(), c.message);
        // Only a cancelled conversion throws the CancelledError subtype. Every other error code is
        // a plain ConversionError.
        EXPECT_EQ(c.code == leafpress::ErrorCode::kCancelled,
                  dynamic_cast<const leafpress::CancelledError*>(&error) != nullptr);
      } catch (const std::logic_error& error) {
        EXPECT_EQ(c.code, leafpress::ErrorCode::kNone);
        EXPECT_STREQ(error.what(), c.message);
      }
    }
    EXPECT_EQ(ReadFile(folder_ / "out.docx"), "mine");
    EXPECT_FALSE(fs::exists(folder_ / "out.docx.partial"));
    EXPECT_EQ(buffer, (std::vector<uint8_t>{1, 2, 3}));
  }

  // A document is never written over its own PDF, whatever path names it.
  const std::string pdf = ReadFile(folder_ / "in.pdf");
  // link.docx is a symlink to the input, so writing through it would replace the PDF. It must be
  // refused like naming in.pdf directly, with kOther and a message containing "over its own PDF".
  fs::create_symlink(folder_ / "in.pdf", folder_ / "link.docx");
  for (const char* output : {"in.pdf", "link.docx"}) {
    SCOPED_TRACE(output);
    try {
      leafpress::Convert(leafpress::Input::File(folder_ / "in.pdf"), leafpress::Output::File(folder_ / output));
      ADD_FAILURE() << "no exception";
    } catch (const leafpress::ConversionError& error) {
      EXPECT_EQ(error.code(), leafpress::ErrorCode::kOther);
      EXPECT_NE(std::string(error.what()).find("over its own PDF"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(folder_ / "in.pdf"), pdf);
  }
}

TEST_F(LibraryTest, PasswordsFromOptionsOrTheCallback) {
  const fs::path locked = Encrypted(TwoPagePdf());
  // The password tests need qpdf to build the encrypted file, so without it they skip instead of
  // failing.
  if (locked.empty()) GTEST_SKIP() << "qpdf is not installed";
  const leafpress::Output output = leafpress::Output::File(folder_ / "out.docx");

  // None given: the error names it, and the callback is asked in turn.
  try {
    // With neither an options password nor a callback, the conversion throws PasswordError with
    // kPasswordRequired.
    leafpress::Convert(leafpress::Input::File(locked), output);
    ADD_FAILURE() << "converted without a password";
  } catch (const leafpress::PasswordError& error) {
    EXPECT_EQ(error.code(), leafpress::ErrorCode::kPasswordRequired);
    EXPECT_STREQ(error.what(), "The PDF is password protected");
  }
  std::vector<int> attempts;
  leafpress::Callbacks callbacks;
  // Attempts are numbered from 1. The first call answers "wrong" and the second "secret", so the
  // conversion succeeds after exactly two calls.
  callbacks.password = [&attempts](int attempt) -> std::optional<std::string> {
    attempts.push_back(attempt);
    return attempt < 2 ? "wrong" : "secret";
  };
  EXPECT_EQ(leafpress::Convert(leafpress::Input::File(locked), output, {}, callbacks).pages, 2);
  EXPECT_EQ(attempts, (std::vector<int>{1, 2}));

  // A callback that never knows it is asked a bounded number of times.
  attempts.clear();
  // A callback that always answers wrong is called exactly kPasswordAttempts times before
  // PasswordError is thrown.
  callbacks.password = [&attempts](int attempt) -> std::optional<std::string> {
    attempts.push_back(attempt);
    return "wrong";
  };
  leafpress::Options options;
  EXPECT_THROW(leafpress::Convert(leafpress::Input::File(locked), output, options, callbacks),
               leafpress::PasswordError);
  EXPECT_EQ(attempts.size(), static_cast<size_t>(leafpress::kPasswordAttempts));

  // A password set in the options opens the file with no callback at all.
  options.SetPassword("secret");
  EXPECT_EQ(leafpress::Convert(leafpress::Input::File(locked), output, options).pages, 2);
}

// The version the library reports at run time must equal the LEAFPRESS_VERSION macro from the
// header it was compiled against.
TEST(LibraryVersionTest, HeaderAndLibraryAgree) { EXPECT_STREQ(leafpress::Version(), LEAFPRESS_VERSION); }

}  // namespace
