// The main dialog's controls and file list: adding by command line, picker
// and drop, duplicates, removing, clearing and the enabled states.
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "gui/about_box.h"
#include "gui/control_ids.h"
#include "gui/dialog_units.h"
#include "gui/path_text.h"
#include "tests/gui/gui_test_support.h"

namespace fs = std::filesystem;
using namespace leafpress;
using namespace leafpress::test;

namespace {

enum { kFile = 0, kPages = 1, kStatus = 2 };

// Clicks a radio button or check box on its indicator, as a user would.
void ClickOption(CMainDlg& dialog, int id) {
  QWidget* option = Control<QWidget>(dialog, id);
  QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(5, option->height() / 2));
}

// Selects exactly the given rows of the list.
void SelectRows(CMainDlg& dialog, const std::vector<int>& rows) {
  QTreeWidget* list = List(dialog);
  list->clearSelection();
  for (int row : rows) list->topLevelItem(row)->setSelected(true);
}

}  // namespace

class MainDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void controlsCarryTheirIdsTextsAndPlaces() {
    DialogFixture fixture;
    CMainDlg& dialog = fixture.Open();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Leafpress"));
    const CDialogUnits units(dialog.font());
    QCOMPARE(dialog.size(), units.MapSize(440, 290));

    const struct {
      int id;
      const char* text;
      QRect dlu;
    } buttons[] = {
        {IDC_ADD_PDFS, "&Add PDFs...", {373, 19, 60, 14}},
        {IDC_ADD_FOLDER, "Add f&older...", {373, 37, 60, 14}},
        {IDC_REMOVE, "&Remove", {373, 61, 60, 14}},
        {IDC_CLEAR, "C&lear", {373, 79, 60, 14}},
        {IDC_BROWSE, "...", {397, 170, 28, 13}},
        {IDC_CONVERT, "&Convert", {317, 269, 56, 14}},
        {IDCANCEL, "Close", {377, 269, 56, 14}},
    };
    for (const auto& b : buttons) {
      auto* button = Control<QPushButton>(dialog, b.id);
      QVERIFY2(button, qPrintable(QString::number(b.id)));
      QCOMPARE(button->text(), QString::fromUtf8(b.text));
      QCOMPARE(button->geometry(), units.Map(b.dlu.x(), b.dlu.y(), b.dlu.width(), b.dlu.height()));
    }
    QVERIFY(Control<QPushButton>(dialog, IDC_CONVERT)->isDefault());

    const struct {
      int id;
      const char* text;
    } boxes[] = {
        {IDC_SAME_FOLDER, "Same folder as each &PDF"},
        {IDC_THIS_FOLDER, "This fol&der:"},
        {IDC_IMAGES, "Extract &images"},
        {IDC_HEADINGS, "Detect &headings (Word navigation pane)"},
        {IDC_REMOVE_HEADERS, "Remove headers, footers and page &numbers"},
        {IDC_PAGE_BREAKS, "Start each PDF page on a new &Word page"},
        {IDC_SCANNED_PAGES, "Insert scanned (text-less) pages as pic&tures"},
        {IDC_OPEN_FOLDER, "Open output folder when do&ne"},
    };
    for (const auto& b : boxes) {
      auto* box = Control<QAbstractButton>(dialog, b.id);
      QVERIFY2(box, qPrintable(QString::number(b.id)));
      QCOMPARE(box->text(), QString::fromUtf8(b.text));
    }
    QCOMPARE(Control<QAbstractButton>(dialog, IDC_PAGE_BREAKS)->geometry(),
             units.Map(222, 205, 205, 10));
    QVERIFY(Control<QLineEdit>(dialog, IDC_FOLDER_EDIT));

    QStringList groups;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) groups << group->title();
    QCOMPARE(groups, QStringList({"Save Word files to", "Options"}));
    QVERIFY(dialog.findChildren<QLabel*>().front()->text() ==
            QStringLiteral("Drop PDF files or folders here, or use Add PDFs."));

    auto* progress = Control<QProgressBar>(dialog, IDC_PROGRESS);
    QCOMPARE(progress->minimum(), 0);
    QCOMPARE(progress->maximum(), 1000);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Ready."));

    QTreeWidget* list = List(dialog);
    QCOMPARE(list->headerItem()->text(kFile), QStringLiteral("File"));
    QCOMPARE(list->headerItem()->text(kPages), QStringLiteral("Pages"));
    QCOMPARE(list->headerItem()->text(kStatus), QStringLiteral("Status"));
    const int w = list->contentsRect().width() -
                  list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    QCOMPARE(list->columnWidth(kFile), w * 52 / 100);
    QCOMPARE(list->columnWidth(kPages), w * 11 / 100);
    QCOMPARE(list->columnWidth(kStatus), w - w * 52 / 100 - w * 11 / 100);
  }

  void commandLinePathsAreAddedLikeADrop() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "one.pdf", 1);
    WriteTextPdf(fixture.dir() / "two.pdf", 2);
    WriteTextPdf(fixture.dir() / "folder/b.pdf", 3);
    WriteTextPdf(fixture.dir() / "folder/A.pdf", 4);
    WriteTextPdf(fixture.dir() / "folder/sub/c.PDF", 5);
    leaf::test::WriteFile(fixture.dir() / "folder/readme.txt", "x");

    CMainDlg& dialog = fixture.Open({fixture.Path("two.pdf"), fixture.Path("one.pdf"),
                                     fixture.Path("folder")});
    QCOMPARE(Column(dialog, kFile), QStringList({"two.pdf", "one.pdf", "A.pdf", "b.pdf", "c.PDF"}));
    QCOMPARE(Column(dialog, kPages), QStringList({"2", "1", "4", "3", "5"}));
    QCOMPARE(Column(dialog, kStatus), QStringList(5, "Ready"));
    QCOMPARE(StatusLine(dialog), QStringLiteral("5 PDF file(s) in the list."));
    QCOMPARE(dialog.entries()[4].path, fixture.Path("folder/sub/c.PDF"));
    QCOMPARE(dialog.entries()[0].state, ItemState::Ready);
  }

  void aFolderNamedLikeAFileSortsAfterItsPrefix() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "in/a.pdf", 1);
    WriteTextPdf(fixture.dir() / "in/a/x.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("in")});
    QCOMPARE(Column(dialog, kFile), QStringList({"x.pdf", "a.pdf"}));
  }

  void unreadableAndProtectedFilesAreListedWithTheirMarks() {
    DialogFixture fixture;
    leaf::test::WriteFile(fixture.dir() / "broken.pdf", "this is not a PDF");
    WriteEncryptedPdf(fixture.dir() / "locked.pdf", 2, "pw");
    CMainDlg& dialog = fixture.Open({fixture.Path("broken.pdf"), fixture.Path("locked.pdf")});
    QCOMPARE(Column(dialog, kPages), QStringList({"?", "-"}));
    QCOMPARE(Column(dialog, kStatus), QStringList({"Cannot open (will try)", "Password protected"}));
    QCOMPARE(dialog.entries()[0].pages, kPagesUnreadable);
    QCOMPARE(dialog.entries()[1].pages, kPagesPassword);
  }

  void duplicatesAreListedOnceAsTheFileSystemComparesNames() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "docs/a.pdf", 1);
    WriteTextPdf(fixture.dir() / "docs/A.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("docs/a.pdf")});

    dialog.AddPaths({fixture.Path("docs/a.pdf"), fixture.Path("docs/../docs/./a.pdf")});
    QCOMPARE(List(dialog)->topLevelItemCount(), 1);
    QCOMPARE(StatusLine(dialog), QStringLiteral("No new PDF files found."));

    // Names differing in case are two files here, and both are kept.
    dialog.AddPaths({fixture.Path("docs/A.pdf")});
    QCOMPARE(Column(dialog, kFile), QStringList({"a.pdf", "A.pdf"}));
    QCOMPARE(StatusLine(dialog), QStringLiteral("2 PDF file(s) in the list."));

    // Adding the folder brings nothing new.
    dialog.AddPaths({fixture.Path("docs")});
    QCOMPARE(List(dialog)->topLevelItemCount(), 2);
    QCOMPARE(StatusLine(dialog), QStringLiteral("No new PDF files found."));
  }

  void dropsAddFilesAndFoldersAndIgnoreTheRest() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "dropped.pdf", 2);
    WriteTextPdf(fixture.dir() / "dir/inner.pdf", 1);
    leaf::test::WriteFile(fixture.dir() / "notes.txt", "text");
    CMainDlg& dialog = fixture.Open();

    DropFiles(dialog, {fixture.Path("notes.txt"), fixture.Path("missing.pdf")});
    QCOMPARE(List(dialog)->topLevelItemCount(), 0);
    QCOMPARE(StatusLine(dialog), QStringLiteral("No new PDF files found."));

    // A drop on the list reaches the dialog as well.
    DropFiles(*List(dialog)->viewport(), {fixture.Path("dropped.pdf"), fixture.Path("dir")});
    QCOMPARE(Column(dialog, kFile), QStringList({"dropped.pdf", "inner.pdf"}));
    QCOMPARE(StatusLine(dialog), QStringLiteral("2 PDF file(s) in the list."));
  }

  void pickersAddWhatWasChosenAndCancelChangesNothing() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "picked.pdf", 1);
    WriteTextPdf(fixture.dir() / "tree/deep/found.pdf", 1);
    leaf::test::WriteFile(fixture.dir() / "other.txt", "x");
    CMainDlg& dialog = fixture.Open({fixture.Path("picked.pdf")});
    const QString status = StatusLine(dialog);

    Control<QPushButton>(dialog, IDC_ADD_PDFS)->click();
    QCOMPARE(fixture.prompts.filePickerCalls, 1);
    Control<QPushButton>(dialog, IDC_ADD_FOLDER)->click();
    QCOMPARE(fixture.prompts.folderPickerTitles,
             QStringList({"Add all PDFs in a folder (including subfolders)"}));
    QCOMPARE(List(dialog)->topLevelItemCount(), 1);
    QCOMPARE(StatusLine(dialog), status);

    fixture.prompts.pickedFiles = {fixture.Path("other.txt")};
    Control<QPushButton>(dialog, IDC_ADD_PDFS)->click();
    QCOMPARE(StatusLine(dialog), QStringLiteral("No new PDF files found."));

    fixture.prompts.pickedFolder = fixture.Path("tree");
    Control<QPushButton>(dialog, IDC_ADD_FOLDER)->click();
    QCOMPARE(Column(dialog, kFile), QStringList({"picked.pdf", "found.pdf"}));
  }

  void deleteRemovesTheSelectedRows() {
    DialogFixture fixture;
    QStringList paths;
    for (int i = 0; i < 5; ++i) {
      const std::string name = "f" + std::to_string(i) + ".pdf";
      WriteTextPdf(fixture.dir() / name, 1);
      paths << fixture.Path(name);
    }
    CMainDlg& dialog = fixture.Open(paths);
    auto* remove = Control<QPushButton>(dialog, IDC_REMOVE);
    QVERIFY(!remove->isEnabled());

    SelectRows(dialog, {1, 3});
    QVERIFY(remove->isEnabled());
    List(dialog)->setFocus();
    QTest::keyClick(List(dialog), Qt::Key_Delete);
    QCOMPARE(Column(dialog, kFile), QStringList({"f0.pdf", "f2.pdf", "f4.pdf"}));
    QCOMPARE(dialog.entries().size(), size_t(3));
    QCOMPARE(dialog.entries()[1].path, fixture.Path("f2.pdf"));

    SelectRows(dialog, {2});
    remove->click();
    QCOMPARE(Column(dialog, kFile), QStringList({"f0.pdf", "f2.pdf"}));
  }

  void clearEmptiesTheListAndResetsTheStatus() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    auto* clear = Control<QPushButton>(dialog, IDC_CLEAR);
    auto* convert = Control<QPushButton>(dialog, IDC_CONVERT);
    QVERIFY(clear->isEnabled());
    QVERIFY(convert->isEnabled());
    Control<QProgressBar>(dialog, IDC_PROGRESS)->setValue(500);

    clear->click();
    QCOMPARE(List(dialog)->topLevelItemCount(), 0);
    QVERIFY(dialog.entries().empty());
    QCOMPARE(StatusLine(dialog), QStringLiteral("Ready."));
    QCOMPARE(Control<QProgressBar>(dialog, IDC_PROGRESS)->value(), 0);
    QVERIFY(!clear->isEnabled());
    QVERIFY(!convert->isEnabled());
  }

  void theFolderBoxFollowsTheRadioButtons() {
    DialogFixture fixture;
    CMainDlg& dialog = fixture.Open();
    auto* edit = Control<QLineEdit>(dialog, IDC_FOLDER_EDIT);
    auto* browse = Control<QPushButton>(dialog, IDC_BROWSE);
    QVERIFY(!edit->isEnabled() && !browse->isEnabled());
    ClickOption(dialog, IDC_THIS_FOLDER);
    QVERIFY(edit->isEnabled() && browse->isEnabled());
    ClickOption(dialog, IDC_SAME_FOLDER);
    QVERIFY(!edit->isEnabled() && !browse->isEnabled());

    // The browse button starts in the typed folder and selects "This folder".
    edit->setText(QStringLiteral("/start/here"));
    fixture.prompts.pickedFolder = fixture.Path("chosen");
    dialog.OnBrowseFolder();
    QCOMPARE(fixture.prompts.folderPickerStarts, QStringList({"/start/here"}));
    QCOMPARE(edit->text(), fixture.Path("chosen"));
    QVERIFY(Control<QRadioButton>(dialog, IDC_THIS_FOLDER)->isChecked());
    QVERIFY(edit->isEnabled());
  }

  void enterPressesConvertAndNeverCloses() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    ClickOption(dialog, IDC_THIS_FOLDER);
    Control<QLineEdit>(dialog, IDC_FOLDER_EDIT)->clear();
    List(dialog)->setFocus();
    QTest::keyClick(List(dialog), Qt::Key_Return);
    // Convert ran: it asks for a folder, since the box is empty.
    QCOMPARE(fixture.prompts.warnings, QStringList({"Choose an output folder."}));
    QVERIFY(dialog.isVisible());
    dialog.accept();
    QVERIFY(dialog.isVisible());
  }

  void doubleClickOpensTheWordFileOfAConvertedRowElseThePdf() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    WriteTextPdf(fixture.dir() / "b.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    QVERIFY(RunBatch(dialog));
    dialog.AddPaths({fixture.Path("b.pdf")});

    dialog.OnListDoubleClick(0);
    dialog.OnListDoubleClick(1);
    dialog.OnListDoubleClick(2);  // outside the list: nothing
    QCOMPARE(fixture.prompts.opened, QStringList({fixture.Path("a.docx"), fixture.Path("b.pdf")}));
  }

  void aboutBoxOpensFromTheWindowMenuCommandsAndF1() {
    DialogFixture fixture;
    CMainDlg& dialog = fixture.Open();
    int opened = 0;
    QString title;
    const auto closeWhenShown = [&] {
      QTimer::singleShot(0, &dialog, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* about = qobject_cast<CAboutDlg*>(modal)) {
          ++opened;
          title = about->windowTitle();
          QTest::keyClick(about, Qt::Key_Escape);
        }
      });
    };
    closeWhenShown();
    dialog.OnSysCommand(IDM_ABOUTBOX);
    closeWhenShown();
    dialog.OnSysCommand(31);
    QCOMPARE(opened, 2);
    QCOMPARE(title, QStringLiteral("About Leafpress"));

    dialog.OnSysCommand(32);      // other commands do not open it
    dialog.OnSysCommand(0xF060);  // (nothing to close, so no timer needed)
    QCOMPARE(opened, 2);

    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    closeWhenShown();
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(opened, 3);
  }
};

LEAF_GUI_TEST_MAIN(MainDialogTest)
#include "main_dialog_test.moc"
