// SPDX-License-Identifier: BSD-3-Clause
// The file list's rules: PDF names, folder order and walk, output names and
// the texts of the list's cells.
#include <QDir>
#include <QTest>
#include <filesystem>

#include "gui/file_list.h"
#include "gui/output_names.h"
#include "gui/path_text.h"
#include "tests/gui/gui_test_support.h"

namespace fs = std::filesystem;
using namespace leafpress;
using namespace leafpress::test;

// Checks the file list's helpers without a dialog: which paths count as PDFs, the order paths sort
// in, the recursive folder walk, how output names get numbered against the disk and a set of
// planned names, how typed output folders resolve, and the texts shown in the Pages and Status
// cells. Each data-driven slot has a matching _data slot whose rows QFETCH reads. The other slots
// build real files in a temporary folder and compare the results directly. Page probing and
// encryption use real fixture PDFs.
class FileListTest : public QObject {
  Q_OBJECT
 private slots:
  // The rows show the rule. Only the last extension counts, and case is ignored, so
  // "report.final.pdf" is a PDF but "a.pdf.txt" and "a.pdfx" are not. A name that is only ".pdf"
  // or only "pdf" is expected not to count.
  void isPdfPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("pdf");
    QTest::newRow("lower") << "/d/a.pdf" << true;
    QTest::newRow("upper") << "/d/A.PDF" << true;
    QTest::newRow("mixed") << "/d/a.Pdf" << true;
    QTest::newRow("two extensions") << "/d/report.final.pdf" << true;
    QTest::newRow("other extension") << "/d/a.pdf.txt" << false;
    QTest::newRow("longer extension") << "/d/a.pdfx" << false;
    QTest::newRow("no extension") << "/d/pdf" << false;
    QTest::newRow("hidden name only") << "/d/.pdf" << false;
  }
  // Runs once per row of isPdfPath_data; ToPath turns the QString into a filesystem path before
  // the check.
  void isPdfPath() {
    QFETCH(QString, path);
    QFETCH(bool, pdf);
    QCOMPARE(IsPdfPath(ToPath(path)), pdf);
  }

  // The expected order shows paths compared element by element, with plain character order inside
  // each element. At /r the elements sort "A.pdf" < "a" < "a b.pdf" < "a.pdf" < "b.pdf" < "sub",
  // since 'A' comes before 'a' and ' ' comes before '.'. A whole-string comparison would instead
  // put "a b.pdf" and "a.pdf" before "a/x.pdf", because ' ' and '.' both sort below '/'.
  void pathOrderSortsElementByElement() {
    std::vector<fs::path> paths = {"/r/sub/c.PDF", "/r/b.pdf", "/r/A.pdf", "/r/a.pdf", "/r/a/x.pdf",
                                   "/r/a b.pdf"};
    std::sort(paths.begin(), paths.end(), PathOrderLess);
    const std::vector<fs::path> expected = {"/r/A.pdf",   "/r/a/x.pdf", "/r/a b.pdf",
                                            "/r/a.pdf",   "/r/b.pdf",   "/r/sub/c.PDF"};
    QCOMPARE(paths, expected);
    // std::sort needs a strict ordering, so equal paths must compare false both ways. A folder
    // must sort before anything inside it.
    QVERIFY(!PathOrderLess("/r/a.pdf", "/r/a.pdf"));
    QVERIFY(PathOrderLess("/r/a", "/r/a/b"));
  }

  void folderWalkIsSortedRecursiveAndSkipsLinkedFolders() {
    leaf::test::TempDir temp;
    const fs::path root = temp.path() / "docs";
    // The names mix cases, nest two levels deep, use an upper-case .PDF, and include two non-PDF
    // files that must be left out.
    for (const char* name : {"b.pdf", "A.pdf", "sub/c.PDF", "sub/deeper/d.pdf", "notes.txt",
                             "sub/e.pdf.bak"}) {
      fs::create_directories((root / name).parent_path());
      leaf::test::WriteFile(root / name, "%PDF-1.4\n");
    }
    // linked.pdf can be reached only through the directory symlink, so its absence from the result
    // shows that linked folders are not entered.
    fs::create_directories(temp.path() / "elsewhere");
    leaf::test::WriteFile(temp.path() / "elsewhere" / "linked.pdf", "%PDF-1.4\n");
    fs::create_directory_symlink(temp.path() / "elsewhere", root / "link");
    fs::create_directory(root / "folder.pdf");  // a folder is never a file to add

    // Root entries sort A.pdf, b.pdf, then sub; inside sub, "c.PDF" sorts before "deeper", so the
    // nested file comes last.
    const std::vector<fs::path> expected = {root / "A.pdf", root / "b.pdf", root / "sub/c.PDF",
                                            root / "sub/deeper/d.pdf"};
    QCOMPARE(CollectPdfs(root), expected);
    // A folder that does not exist gives an empty list rather than an error.
    QVERIFY(CollectPdfs(temp.path() / "missing").empty());
  }

  // MakeUniqueOutput skips a name if it exists on disk or is in the taken set, counting up from
  // (2) with the number placed before the extension.
  void makeUniqueOutputSkipsExistingAndPlannedNames() {
    leaf::test::TempDir temp;
    const fs::path report = temp.path() / "report.docx";
    TakenOutputs taken;
    // The name is neither on disk nor planned, so it comes back unchanged.
    QCOMPARE(MakeUniqueOutput(report, taken), report);

    leaf::test::WriteFile(report, "x");
    QCOMPARE(MakeUniqueOutput(report, taken), temp.path() / "report (2).docx");

    // Planned names are compared without regard to case.
    taken.insert(LowerCaseKey(temp.path() / "REPORT (2).DOCX"));
    fs::create_directory(temp.path() / "report (3).docx");  // a folder counts as taken
    // "(2)" is planned under its lower-case key and "(3)" is a folder, so "(4)" is the first free
    // name.
    QCOMPARE(MakeUniqueOutput(report, taken), temp.path() / "report (4).docx");

    // With no extension the number goes at the end of the name. An empty taken set means only the
    // disk is consulted.
    const fs::path noExtension = temp.path() / "plain";
    leaf::test::WriteFile(noExtension, "x");
    QCOMPARE(MakeUniqueOutput(noExtension, {}), temp.path() / "plain (2)");
  }

  // problem is carried as an int so QFETCH can move the enum through a row. folder is compared
  // only for rows expected to succeed. The rows trim blanks, fold "." and "..", and expand "~" and
  // "~/". "~other" is not expanded and so counts as relative.
  void outputFolderText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("folder");
    const QString home = QDir::homePath();
    QTest::newRow("absolute") << " /out/docs/ " << int(FolderProblem::None) << "/out/docs";
    QTest::newRow("dots") << "/out/./a/../docs" << int(FolderProblem::None) << "/out/docs";
    QTest::newRow("home") << "~" << int(FolderProblem::None) << home;
    QTest::newRow("below home") << "~/out" << int(FolderProblem::None) << home + "/out";
    QTest::newRow("root") << "/" << int(FolderProblem::None) << "/";
    QTest::newRow("blank") << "  " << int(FolderProblem::Empty) << "";
    QTest::newRow("relative") << "out" << int(FolderProblem::NotAbsolute) << "";
    QTest::newRow("another user's home") << "~other/out" << int(FolderProblem::NotAbsolute) << "";
  }
  void outputFolderText() {
    QFETCH(QString, typed);
    QFETCH(int, problem);
    QFETCH(QString, folder);
    fs::path resolved;
    // Both the returned problem and, on success, the resolved folder are checked. Failing rows
    // leave folder empty and skip the path comparison.
    QCOMPARE(int(ResolveOutputFolder(typed, resolved)), problem);
    if (problem == int(FolderProblem::None)) QCOMPARE(ToQString(resolved), folder);
  }

  // Unlike MakeUniqueOutput, only the batch's planned names push the number up. "report (2).docx"
  // already exists on disk, yet it is still returned once report.docx is planned.
  void batchNamesNumberOnlyPastOtherJobs() {
    leaf::test::TempDir temp;
    const fs::path report = temp.path() / "report.docx";
    leaf::test::WriteFile(temp.path() / "report (2).docx", "x");
    TakenOutputs taken;
    QCOMPARE(BatchOutputName(report, taken), report);
    taken.insert(LowerCaseKey(report));
    // The file on disk is not skipped here: the batch asks about it.
    QCOMPARE(BatchOutputName(report, taken), temp.path() / "report (2).docx");
  }

  // Only the last extension is replaced, whatever its case. The folder comes from the second
  // argument, so "/in/report.final.pdf" becomes "/out/report.final.docx".
  void wordFileTakesTheStemOfThePdf() {
    QCOMPARE(WordFileFor("/in/report.final.pdf", "/out"), fs::path("/out/report.final.docx"));
    QCOMPARE(WordFileFor("/in/a.PDF", "/in"), fs::path("/in/a.docx"));
  }

  // Counts print as numbers, and the two sentinels print as "-" and "?". Any other negative count,
  // such as -7, is shown as unreadable. Only the Ready state reads the count, so a Skipped file
  // shows "Skipped" whatever its pages.
  void cellTexts() {
    QCOMPARE(PagesText(0), QStringLiteral("0"));
    QCOMPARE(PagesText(12), QStringLiteral("12"));
    QCOMPARE(PagesText(kPagesPassword), QStringLiteral("-"));
    QCOMPARE(PagesText(kPagesUnreadable), QStringLiteral("?"));
    QCOMPARE(PagesText(-7), QStringLiteral("?"));

    QCOMPARE(StateText(ItemState::Ready, 3), QStringLiteral("Ready"));
    QCOMPARE(StateText(ItemState::Ready, kPagesPassword), QStringLiteral("Password protected"));
    QCOMPARE(StateText(ItemState::Ready, kPagesUnreadable), QStringLiteral("Cannot open (will try)"));
    QCOMPARE(StateText(ItemState::Converting, 3), QStringLiteral("Converting..."));
    QCOMPARE(StateText(ItemState::Done, 3), QStringLiteral("Done"));
    QCOMPARE(StateText(ItemState::Failed, 3), QStringLiteral("Failed"));
    QCOMPARE(StateText(ItemState::Skipped, kPagesPassword), QStringLiteral("Skipped"));
    QCOMPARE(StateText(ItemState::Cancelled, 3), QStringLiteral("Cancelled"));
  }

  // Garbage, an empty file and a missing path all give kPagesUnreadable. Only the encrypted
  // fixture gives kPagesPassword; it is made by running qpdf.
  void probeCountsPagesOrTellsWhyNot() {
    leaf::test::TempDir temp;
    WriteTextPdf(temp.path() / "three.pdf", 3);
    leaf::test::WriteFile(temp.path() / "broken.pdf", "not a pdf at all");
    leaf::test::WriteFile(temp.path() / "empty.pdf", "");
    WriteEncryptedPdf(temp.path() / "locked.pdf", 2, "secret");
    QCOMPARE(ProbePageCount(temp.path() / "three.pdf"), 3);
    QCOMPARE(ProbePageCount(temp.path() / "broken.pdf"), kPagesUnreadable);
    QCOMPARE(ProbePageCount(temp.path() / "empty.pdf"), kPagesUnreadable);
    QCOMPARE(ProbePageCount(temp.path() / "missing.pdf"), kPagesUnreadable);
    QCOMPARE(ProbePageCount(temp.path() / "locked.pdf"), kPagesPassword);
  }

  // "." and ".." fold lexically, so /a/b need not exist, and a relative name becomes absolute.
  void fullPathIsAbsoluteAndLexicallyNormal() {
    QCOMPARE(FullPath("/a/./b/../c.pdf"), fs::path("/a/c.pdf"));
    QVERIFY(FullPath("x.pdf").is_absolute());
  }
};

// Expands to a main() that sets up QApplication, the English texts and the PDF library before
// running the slots. The moc include below is needed because Q_OBJECT sits in a .cpp file.
LEAF_GUI_TEST_MAIN(FileListTest)
#include "file_list_test.moc"
