// SPDX-License-Identifier: BSD-3-Clause
// The main dialog's controls and file list: adding by command line, picker
// and drop, duplicates, removing, clearing, sorting, the enabled states,
// mnemonics and the window's size.
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "gui/about_box.h"
#include "gui/control_ids.h"
#include "gui/dialog_units.h"
#include "gui/file_list.h"
#include "gui/path_text.h"
#include "tests/gui/gui_test_support.h"

namespace fs = std::filesystem;
using namespace leafpress;
using namespace leafpress::test;

namespace {

// Drives a real main dialog through DialogFixture, with scripted prompts and fixture PDFs, and
// checks what a user meets: control ids, texts and layout, tab order, mnemonics, window sizing and
// remembered geometry, adding files by command line, drop and pickers, duplicates, sorting,
// removing and clearing, the output-folder controls, Enter and Escape, double clicks and the About
// box. Each test makes its own fixture. A second Open in the same test re-creates the dialog over
// the same INI file to stand for a later run. Conversions run for real; Gate holds one mid-batch
// when a test must act during it. The enum gives the list's logical column indexes, which differ
// from the visual order.
enum { kFile = 0, kPages = 1, kStatus = 2, kWord = 3 };

// Clicks a radio button or check box on its indicator, as a user would.
void ClickOption(CMainDlg& dialog, int id) {
  // Clicks near the left edge at mid height, so the toggle goes through the control's own mouse
  // handling rather than setChecked.
  QWidget* option = Control<QWidget>(dialog, id);
  QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(5, option->height() / 2));
}

// Selects exactly the given rows of the list.
void SelectRows(CMainDlg& dialog, const std::vector<int>& rows) {
  // Rows are top-level item indexes and must exist; the selection is cleared first so only these
  // rows end up selected.
  QTreeWidget* list = List(dialog);
  list->clearSelection();
  for (int row : rows) list->topLevelItem(row)->setSelected(true);
}

}  // namespace

class MainDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void controlsCarryTheirIdsAndTexts() {
    DialogFixture fixture;
    CMainDlg& dialog = fixture.Open();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Leafpress"));
    // With nothing remembered, the window opens at its designed size.
    const CDialogUnits units(dialog.font());
    // The designed size is given in dialog units and mapped with the dialog's own font, so the
    // expected pixels follow the font exactly as the dialog's do.
    QCOMPARE(dialog.size(), units.MapSize(440, 290));

    const struct {
      int id;
      const char* text;
    } buttons[] = {
        {IDC_ADD_PDFS, "&Add PDFs..."}, {IDC_ADD_FOLDER, "Add f&older..."},
        {IDC_REMOVE, "&Remove"},        {IDC_CLEAR, "C&lear"},
        {IDC_BROWSE, "..."},            {IDC_CONVERT, "&Convert"},
        {IDCANCEL, "Clos&e"},
    };
    // QVERIFY2 reports the id of a missing control before text() would be called on it.
    for (const auto& b : buttons) {
      auto* button = Control<QPushButton>(dialog, b.id);
      QVERIFY2(button, qPrintable(QString::number(b.id)));
      QCOMPARE(button->text(), QString::fromUtf8(b.text));
    }
    // The default button is the one Enter presses.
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
        {IDC_COMPRESS, "Co&mpress the Word files"},
        {IDC_OPEN_FOLDER, "Open output &folder when done"},
        {IDC_TABLES, "Detect tables (editable &grids)"},
        {IDC_STRUCTURE, "&Keep links, outline and lists"},
        {IDC_COLUMNS, "Text in Word col&umns"},
    };
    // QAbstractButton covers both the radio buttons and the check boxes.
    for (const auto& b : boxes) {
      auto* box = Control<QAbstractButton>(dialog, b.id);
      QVERIFY2(box, qPrintable(QString::number(b.id)));
      QCOMPARE(box->text(), QString::fromUtf8(b.text));
    }
    QVERIFY(Control<QLineEdit>(dialog, IDC_FOLDER_EDIT));

    // The arrangement: buttons right of the list (from the height of the
    // hint above it), the two groups below it, then the progress bar, then
    // the status line and "Open output folder" beside Convert and Close.
    const auto rect = [&dialog](int id) {
      QWidget* control = Control<QWidget>(dialog, id);
      return QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size());
    };
    QVERIFY(rect(IDC_ADD_PDFS).left() > rect(IDC_FILE_LIST).right());
    // The first QLabel child is taken as the drop hint; the text check further down confirms that
    // choice.
    QLabel* hint = dialog.findChildren<QLabel*>().front();
    QCOMPARE(rect(IDC_ADD_PDFS).top(), hint->mapTo(&dialog, QPoint(0, 0)).y());
    QVERIFY(rect(IDC_SAME_FOLDER).top() > rect(IDC_FILE_LIST).bottom());
    QCOMPARE(rect(IDC_THIS_FOLDER).top(), rect(IDC_SAME_FOLDER).top());
    QVERIFY(rect(IDC_PAGE_BREAKS).left() > rect(IDC_IMAGES).right());
    QCOMPARE(rect(IDC_PAGE_BREAKS).top(), rect(IDC_IMAGES).top());
    QCOMPARE(rect(IDC_COMPRESS).left(), rect(IDC_PAGE_BREAKS).left());
    QCOMPARE(rect(IDC_STRUCTURE).top(), rect(IDC_TABLES).top());
    QCOMPARE(rect(IDC_COLUMNS).top(), rect(IDC_TABLES).top());
    QVERIFY(rect(IDC_TABLES).top() > rect(IDC_REMOVE_HEADERS).bottom());
    QVERIFY(rect(IDC_PROGRESS).top() > rect(IDC_STRUCTURE).bottom());
    QVERIFY(rect(IDC_OPEN_FOLDER).top() > rect(IDC_PROGRESS).bottom());
    QVERIFY(rect(IDC_CONVERT).left() > rect(IDC_OPEN_FOLDER).right());
    QVERIFY(rect(IDC_CONVERT).top() > rect(IDC_PROGRESS).bottom());
    QVERIFY(rect(IDCANCEL).left() > rect(IDC_CONVERT).right());

    // findChildren returns the groups in creation order, so this also checks their order.
    QStringList groups;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) groups << group->title();
    QCOMPARE(groups, QStringList({"Save Word files to", "Options"}));
    QVERIFY(dialog.findChildren<QLabel*>().front()->text() ==
            QStringLiteral("Drop PDF files or folders here, or use Add PDFs."));

    // A finished batch reads the maximum, as the double-click test shows.
    auto* progress = Control<QProgressBar>(dialog, IDC_PROGRESS);
    QCOMPARE(progress->minimum(), 0);
    QCOMPARE(progress->maximum(), 1000);
    QCOMPARE(StatusLine(dialog), QStringLiteral("Ready."));

    QTreeWidget* list = List(dialog);
    QCOMPARE(list->headerItem()->text(kFile), QStringLiteral("File"));
    QCOMPARE(list->headerItem()->text(kPages), QStringLiteral("Pages"));
    QCOMPARE(list->headerItem()->text(kStatus), QStringLiteral("Status"));
    QCOMPARE(list->headerItem()->text(kWord), QStringLiteral("Word file"));
    // Seen from the left: the PDF, the Word file made from it, pages, status.
    QHeaderView* header = list->header();
    // The logical indexes stay kFile..kWord while the Word column is moved to second place on
    // screen.
    QCOMPARE(QList<int>({header->visualIndex(kFile), header->visualIndex(kWord),
                         header->visualIndex(kPages), header->visualIndex(kStatus)}),
             QList<int>({0, 1, 2, 3}));
    // w leaves room for a vertical scroll bar. The fixed columns get 30, 28 and 10 percent of it
    // with integer division; for example, w = 400 gives 120, 112 and 40.
    const int w = list->contentsRect().width() -
                  list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    QCOMPARE(list->columnWidth(kFile), w * 30 / 100);
    QCOMPARE(list->columnWidth(kWord), w * 28 / 100);
    QCOMPARE(list->columnWidth(kPages), w * 10 / 100);
    // The status column takes what the others leave.
    QVERIFY(list->header()->stretchLastSection());
    // Status gets whatever the viewport width has left after the three fixed columns.
    QCOMPARE(list->columnWidth(kStatus),
             list->viewport()->width() - w * 30 / 100 - w * 28 / 100 - w * 10 / 100);
  }

  // Tab goes through the window as it reads, left to right and top down:
  // the list and its buttons, the folder (one stop for the pair of choices),
  // the options row by row, then the bottom row; Shift+Tab comes back the
  // same way.
  void tabVisitsTheControlsInReadingOrder() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    // This folder is checked so the folder box and Browse are enabled and become tab stops; the
    // selected row enables Remove.
    Control<QRadioButton>(dialog, IDC_THIS_FOLDER)->setChecked(true);
    SelectRows(dialog, {0});
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QList<int> expected = {
        IDC_FILE_LIST,   IDC_ADD_PDFS,       IDC_ADD_FOLDER,  IDC_REMOVE,        IDC_CLEAR,
        IDC_SAME_FOLDER, IDC_FOLDER_EDIT,    IDC_BROWSE,      IDC_IMAGES,        IDC_PAGE_BREAKS,
        IDC_HEADINGS,    IDC_SCANNED_PAGES,  IDC_REMOVE_HEADERS, IDC_COMPRESS,   IDC_TABLES,
        IDC_STRUCTURE,   IDC_COLUMNS,        IDC_MORE_OPTIONS, IDC_OPEN_FOLDER, IDC_CONVERT,
        IDCANCEL};
    // Starts at the list and follows the focus, stopping when it returns to the list. The 40-step
    // cap stops a cycle that never comes back to the list from looping forever. Object names hold
    // the control ids as numbers.
    const auto walk = [&dialog](Qt::Key key) {
      List(dialog)->setFocus();
      QList<int> seen;
      for (int step = 0; step < 40; ++step) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) break;
        const int id = focused->objectName().toInt();
        if (!seen.isEmpty() && id == IDC_FILE_LIST) break;
        seen << id;
        QTest::keyClick(focused, key);
      }
      return seen;
    };
    QCOMPARE(walk(Qt::Key_Tab), expected);
    // Backwards is the expected order reversed without its first element, with the list put in
    // front where the walk starts.
    QList<int> backwards(expected.rbegin(), expected.rend() - 1);
    backwards.prepend(IDC_FILE_LIST);
    QCOMPARE(walk(Qt::Key_Backtab), backwards);
  }

  // A mnemonic that two controls share reaches neither (Alt+N used to belong
  // to "page &numbers" and "do&ne").
  void everyControlHasItsOwnMnemonic() {
    DialogFixture fixture;
    CMainDlg& dialog = fixture.Open();
    QMap<QChar, QString> owners;
    QStringList texts;
    // Every button's text is gathered, so both check boxes and push buttons take part.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) texts << button->text();
    texts << QStringLiteral("&Stop");  // the Convert button while a batch runs
    for (const QString& text : texts) {
      if (text == QStringLiteral("...")) continue;  // reached by Alt+B
      // Only the first '&' counts, and the key is lower-cased so upper and lower case count as one
      // key.
      const qsizetype amp = text.indexOf(QLatin1Char('&'));
      QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text + " has no mnemonic"));
      const QChar key = text.at(amp + 1).toLower();
      QVERIFY2(!owners.contains(key), qPrintable(text + " shares Alt+" + key + " with " + owners[key]));
      owners.insert(key, text);
    }
    // The "..." text carries no '&', so its Alt+B comes from an explicit shortcut.
    QCOMPARE(Control<QPushButton>(dialog, IDC_BROWSE)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_B));

    // Each key reaches its control.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const struct {
      Qt::Key key;
      int id;
    } boxes[] = {{Qt::Key_N, IDC_REMOVE_HEADERS},
                 {Qt::Key_F, IDC_OPEN_FOLDER},
                 {Qt::Key_W, IDC_PAGE_BREAKS},
                 {Qt::Key_K, IDC_STRUCTURE},
                 {Qt::Key_U, IDC_COLUMNS}};
    // QTRY_VERIFY2 waits in case the key is handled through the event loop.
    for (const auto& box : boxes) {
      auto* check = Control<QCheckBox>(dialog, box.id);
      const bool before = check->isChecked();
      QTest::keyClick(&dialog, box.key, Qt::AltModifier);
      QTRY_VERIFY2(check->isChecked() != before, qPrintable(check->text()));
    }
    // Alt+D picks This folder, which enables Browse so Alt+B reaches the folder picker. Alt+E is
    // Close and hides the window.
    QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(Control<QRadioButton>(dialog, IDC_THIS_FOLDER)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(fixture.prompts.folderPickerTitles, QStringList({"Choose the folder for the Word files"}));
    QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(!dialog.isVisible());
  }

  // The window grows and shrinks with its layouts, fits a 1280 x 800 screen
  // at 200 % (640 x 400 logical pixels), and opens again as it was left.
  void theWindowResizesFitsSmallScreensAndIsRemembered() {
    DialogFixture fixture;
    CMainDlg& dialog = fixture.Open();
    QTreeWidget* list = List(dialog);
    auto* convert = Control<QPushButton>(dialog, IDC_CONVERT);
    auto* add = Control<QPushButton>(dialog, IDC_ADD_PDFS);
    // The sizes before growing are kept so the growth can be checked exactly.
    const QSize listBefore = list->size();
    const QSize convertBefore = convert->size();
    const QSize addBefore = add->size();
    const int statusBefore = list->columnWidth(kStatus);

    // All extra width and height goes to the list. The buttons keep their size, and the Status
    // column takes the 200 extra pixels.
    dialog.resize(dialog.width() + 200, dialog.height() + 150);
    QTRY_COMPARE(list->size(), listBefore + QSize(200, 150));
    QCOMPARE(convert->size(), convertBefore);
    QCOMPARE(add->size(), addBefore);
    QCOMPARE(list->columnWidth(kStatus), statusBefore + 200);

    // Room for a title bar and a panel is left on the 400 pixels.
    const QSize smallest = dialog.minimumSizeHint();
    QVERIFY2(smallest.width() <= 640 - 16 && smallest.height() <= 400 - 64,
             qPrintable(QStringLiteral("%1 x %2").arg(smallest.width()).arg(smallest.height())));
    dialog.resize(smallest);
    QTRY_COMPARE(dialog.size(), smallest);
    // At the smallest size, the bottom row and Browse must lie wholly inside the dialog, not
    // clipped.
    for (int id : {IDC_CONVERT, IDCANCEL, IDC_OPEN_FOLDER, IDC_BROWSE}) {
      QWidget* control = Control<QWidget>(dialog, id);
      const QRect inDialog(control->mapTo(&dialog, QPoint(0, 0)), control->size());
      QVERIFY2(dialog.rect().contains(inDialog), qPrintable(QString::number(id)));
    }

    // On the screen it opens on, the window leaves room for a title bar.
    const QRect available = dialog.screen()->availableGeometry();
    // When LEAF_SMALL_SCREEN is set, the screen must really be 640 x 400, so the fit check below
    // runs on a small screen.
    if (qEnvironmentVariableIsSet("LEAF_SMALL_SCREEN")) QCOMPARE(available.size(), QSize(640, 400));
    // With the Window group removed, nothing remembered decides the fresh dialog's size or place.
    fixture.settings().remove("Window");
    CMainDlg& fresh = fixture.Open();
    const QRect frame = fresh.frameGeometry();
    QVERIFY2(available.contains(frame) && fresh.height() <= available.height() - 64,
             qPrintable(QStringLiteral("%1,%2 %3 x %4").arg(frame.x()).arg(frame.y())
                            .arg(frame.width()).arg(frame.height())));

    // Size and column widths are kept for the next run.
    fresh.resize(fresh.minimumSizeHint() + QSize(30, 20));
    List(fresh)->setColumnWidth(kFile, 123);
    List(fresh)->setColumnWidth(kPages, 45);
    List(fresh)->setColumnWidth(kWord, 67);
    const QSize kept = fresh.size();
    // The dialog is closed before re-creating, and the next Open must restore the size and the
    // three set widths from the INI file.
    fresh.reject();
    CMainDlg& again = fixture.Open();
    QCOMPARE(again.size(), kept);
    QCOMPARE(List(again)->columnWidth(kFile), 123);
    QCOMPARE(List(again)->columnWidth(kPages), 45);
    QCOMPARE(List(again)->columnWidth(kWord), 67);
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
    // Arguments keep their order. A folder's PDFs follow in path order (A.pdf, b.pdf, then
    // sub/c.PDF), and readme.txt is left out.
    QCOMPARE(Column(dialog, kFile), QStringList({"two.pdf", "one.pdf", "A.pdf", "b.pdf", "c.PDF"}));
    QCOMPARE(Column(dialog, kPages), QStringList({"2", "1", "4", "3", "5"}));
    QCOMPARE(Column(dialog, kStatus), QStringList(5, "Ready"));
    QCOMPARE(StatusLine(dialog), QStringLiteral("5 PDF files in the list."));
    // entries() runs parallel to the rows and holds full paths, while the File column shows only
    // names.
    QCOMPARE(dialog.entries()[4].path, fixture.Path("folder/sub/c.PDF"));
    QCOMPARE(dialog.entries()[0].state, ItemState::Ready);
  }

  void aFolderNamedLikeAFileSortsAfterItsPrefix() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "in/a.pdf", 1);
    WriteTextPdf(fixture.dir() / "in/a/x.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("in")});
    // Element order puts in/a/x.pdf before in/a.pdf, since "a" sorts before "a.pdf". Only names
    // show, so the column reads x.pdf then a.pdf.
    QCOMPARE(Column(dialog, kFile), QStringList({"x.pdf", "a.pdf"}));
  }

  void unreadableAndProtectedFilesAreListedWithTheirMarks() {
    DialogFixture fixture;
    leaf::test::WriteFile(fixture.dir() / "broken.pdf", "this is not a PDF");
    WriteEncryptedPdf(fixture.dir() / "locked.pdf", 2, "pw");
    CMainDlg& dialog = fixture.Open({fixture.Path("broken.pdf"), fixture.Path("locked.pdf")});
    // Files that cannot be read are still listed, and the two sentinels show as "?" and "-".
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

    // The same path, and one reaching it through ".." and ".", both match the row already listed.
    dialog.AddPaths({fixture.Path("docs/a.pdf"), fixture.Path("docs/../docs/./a.pdf")});
    QCOMPARE(List(dialog)->topLevelItemCount(), 1);
    QCOMPARE(StatusLine(dialog), QStringLiteral("No new PDF files found."));

    // Names differing in case are two files here, and both are kept.
    dialog.AddPaths({fixture.Path("docs/A.pdf")});
    QCOMPARE(Column(dialog, kFile), QStringList({"a.pdf", "A.pdf"}));
    QCOMPARE(StatusLine(dialog), QStringLiteral("2 PDF files in the list."));

    // Adding the folder brings nothing new.
    dialog.AddPaths({fixture.Path("docs")});
    QCOMPARE(List(dialog)->topLevelItemCount(), 2);
    QCOMPARE(StatusLine(dialog), QStringLiteral("No new PDF files found."));
  }

  // One file reached by two paths is one row: through a linked folder,
  // through "link/../link/x.pdf", or as a hard link.
  void theSameFileByAnotherPathIsListedOnce() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "real/x.pdf", 1);
    WriteTextPdf(fixture.dir() / "real/y.pdf", 2);
    fs::create_directory_symlink(fixture.dir() / "real", fixture.dir() / "link");
    fs::create_directories(fixture.dir() / "other");
    fs::create_hard_link(fixture.dir() / "real/y.pdf", fixture.dir() / "other/hard.pdf");
    CMainDlg& dialog = fixture.Open({fixture.Path("real")});
    QCOMPARE(Column(dialog, kFile), QStringList({"x.pdf", "y.pdf"}));

    // All four paths lead to x.pdf or y.pdf, which are already listed: through the folder link,
    // through a link with "..", or through a hard link sharing y.pdf's data.
    dialog.AddPaths({fixture.Path("link"), fixture.Path("link/x.pdf"),
                     fixture.Path("link/../link/y.pdf"), fixture.Path("other/hard.pdf")});
    QCOMPARE(List(dialog)->topLevelItemCount(), 2);
    QCOMPARE(StatusLine(dialog), QStringLiteral("No new PDF files found."));
    // The row keeps the path it was first added by, not the linked one.
    QCOMPARE(dialog.entries()[0].path, fixture.Path("real/x.pdf"));

    // So one batch converts it once, asking nothing.
    QVERIFY(RunBatch(dialog));
    QVERIFY(fixture.prompts.questions.isEmpty());
    // Two rows give two conversions, not one per path that was offered.
    QCOMPARE(StatusLine(dialog), QStringLiteral("Converted 2 of 2 files."));
  }

  void dropsAddFilesAndFoldersAndIgnoreTheRest() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "dropped.pdf", 2);
    WriteTextPdf(fixture.dir() / "dir/inner.pdf", 1);
    leaf::test::WriteFile(fixture.dir() / "notes.txt", "text");
    CMainDlg& dialog = fixture.Open();

    // A text file and a missing path add nothing, but the status still reports the attempt.
    DropFiles(dialog, {fixture.Path("notes.txt"), fixture.Path("missing.pdf")});
    QCOMPARE(List(dialog)->topLevelItemCount(), 0);
    QCOMPARE(StatusLine(dialog), QStringLiteral("No new PDF files found."));

    // A drop on the list reaches the dialog as well.
    DropFiles(*List(dialog)->viewport(), {fixture.Path("dropped.pdf"), fixture.Path("dir")});
    QCOMPARE(Column(dialog, kFile), QStringList({"dropped.pdf", "inner.pdf"}));
    QCOMPARE(StatusLine(dialog), QStringLiteral("2 PDF files in the list."));
  }

  void pickersAddWhatWasChosenAndCancelChangesNothing() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "picked.pdf", 1);
    WriteTextPdf(fixture.dir() / "tree/deep/found.pdf", 1);
    leaf::test::WriteFile(fixture.dir() / "other.txt", "x");
    CMainDlg& dialog = fixture.Open({fixture.Path("picked.pdf")});
    const QString status = StatusLine(dialog);

    // Both pickers start out returning nothing (cancelled), so these clicks only record titles and
    // start folders.
    Control<QPushButton>(dialog, IDC_ADD_PDFS)->click();
    QCOMPARE(fixture.prompts.filePickerTitles, QStringList({"Add PDFs"}));
    Control<QPushButton>(dialog, IDC_ADD_FOLDER)->click();
    QCOMPARE(fixture.prompts.folderPickerTitles,
             QStringList({"Add all PDFs in a folder (including subfolders)"}));
    // Nothing picked yet: both start in the home folder.
    QCOMPARE(fixture.prompts.filePickerStarts, QStringList({QDir::homePath()}));
    QCOMPARE(fixture.prompts.folderPickerStarts, QStringList({QDir::homePath()}));
    QCOMPARE(List(dialog)->topLevelItemCount(), 1);
    QCOMPARE(StatusLine(dialog), status);

    // A picked file that is not a PDF is filtered out, the same as a dropped one.
    fixture.prompts.pickedFiles = {fixture.Path("other.txt")};
    Control<QPushButton>(dialog, IDC_ADD_PDFS)->click();
    QCOMPARE(StatusLine(dialog), QStringLiteral("No new PDF files found."));

    fixture.prompts.pickedFolder = fixture.Path("tree");
    Control<QPushButton>(dialog, IDC_ADD_FOLDER)->click();
    QCOMPARE(Column(dialog, kFile), QStringList({"picked.pdf", "found.pdf"}));

    // The pickers start where the user last picked from, in this run and
    // the next.
    Control<QPushButton>(dialog, IDC_ADD_PDFS)->click();
    // After a folder pick, the file picker starts in that folder.
    QCOMPARE(fixture.prompts.filePickerStarts.back(), fixture.Path("tree"));
    // Picking a file in tree/deep changes the start even though that file is already listed. The
    // fresh dialog's folder picker starting there shows the start is stored in the settings and
    // shared by both pickers.
    fixture.prompts.pickedFiles = {fixture.Path("tree/deep/found.pdf")};
    Control<QPushButton>(dialog, IDC_ADD_PDFS)->click();
    CMainDlg& next = fixture.Open();
    Control<QPushButton>(next, IDC_ADD_FOLDER)->click();
    QCOMPARE(fixture.prompts.folderPickerStarts.back(), fixture.Path("tree/deep"));
  }

  void columnHeadersSortTheRowsAndTheirFiles() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "file10.pdf", 3);
    WriteTextPdf(fixture.dir() / "File2.pdf", 12);
    WriteTextPdf(fixture.dir() / "file1.pdf", 2);
    leaf::test::WriteFile(fixture.dir() / "broken.pdf", "not a PDF");
    CMainDlg& dialog = fixture.Open({fixture.Path("file10.pdf"), fixture.Path("File2.pdf"),
                                     fixture.Path("file1.pdf"), fixture.Path("broken.pdf")});
    QHeaderView* header = List(dialog)->header();
    // Clicks 5 pixels into the section of the given logical column, found by its viewport position
    // because the sections are reordered on screen.
    const auto click = [header](int column) {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };

    click(kFile);
    // Names sort without regard to case, with digit runs compared as numbers (file1, File2,
    // file10); broken.pdf comes first.
    QCOMPARE(Column(dialog, kFile), QStringList({"broken.pdf", "file1.pdf", "File2.pdf", "file10.pdf"}));
    // Every row keeps its own file: the entries moved with the rows.
    for (size_t i = 0; i < dialog.entries().size(); ++i) {
      QCOMPARE(FileNamePart(dialog.entries()[i].path), Column(dialog, kFile).at(int(i)));
    }
    // A second click on the same header reverses the order.
    click(kFile);
    QCOMPARE(Column(dialog, kFile), QStringList({"file10.pdf", "File2.pdf", "file1.pdf", "broken.pdf"}));
    click(kPages);
    // Pages sort as numbers with "?" first; 12 after 3 shows they are not compared as text.
    QCOMPARE(Column(dialog, kPages), QStringList({"?", "2", "3", "12"}));
    QCOMPARE(dialog.entries()[3].pages, 12);

    // Files added later join in the chosen order.
    WriteTextPdf(fixture.dir() / "five.pdf", 5);
    // The new five-page file lands between 3 and 12, and its entry moves with it.
    dialog.AddPaths({fixture.Path("five.pdf")});
    QCOMPARE(Column(dialog, kPages), QStringList({"?", "2", "3", "5", "12"}));
    QCOMPARE(dialog.entries()[3].path, fixture.Path("five.pdf"));

    // A double click opens the file of the row clicked.
    dialog.OnListDoubleClick(4);
    QCOMPARE(fixture.prompts.opened, QStringList({fixture.Path("File2.pdf")}));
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
    // Nothing is selected at first, so Remove starts disabled.
    QVERIFY(!remove->isEnabled());

    QCOMPARE(StatusLine(dialog), QStringLiteral("5 PDF files in the list."));

    SelectRows(dialog, {1, 3});
    QVERIFY(remove->isEnabled());
    List(dialog)->setFocus();
    // Delete on the focused list removes the selected rows, the same as the Remove button.
    QTest::keyClick(List(dialog), Qt::Key_Delete);
    QCOMPARE(Column(dialog, kFile), QStringList({"f0.pdf", "f2.pdf", "f4.pdf"}));
    QCOMPARE(dialog.entries().size(), size_t(3));
    QCOMPARE(dialog.entries()[1].path, fixture.Path("f2.pdf"));
    // The count follows the list.
    QCOMPARE(StatusLine(dialog), QStringLiteral("3 PDF files in the list."));

    SelectRows(dialog, {0, 2});
    remove->click();
    QCOMPARE(Column(dialog, kFile), QStringList({"f2.pdf"}));
    // A single file takes the singular wording.
    QCOMPARE(StatusLine(dialog), QStringLiteral("1 PDF file in the list."));
    SelectRows(dialog, {0});
    remove->click();
    // An empty list shows "Ready." rather than a count of zero.
    QCOMPARE(StatusLine(dialog), QStringLiteral("Ready."));
  }

  void clearEmptiesTheListAndResetsTheStatus() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    auto* clear = Control<QPushButton>(dialog, IDC_CLEAR);
    auto* convert = Control<QPushButton>(dialog, IDC_CONVERT);
    QVERIFY(clear->isEnabled());
    QVERIFY(convert->isEnabled());
    // The progress value is set by hand so its reset to 0 can be seen.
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
    // OnBrowseFolder is called directly while Same folder is chosen. It starts in the typed text
    // and switches to This folder once a folder is picked.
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
    // An empty folder box stops Convert at a warning, which shows Enter reached Convert without
    // running a conversion.
    Control<QLineEdit>(dialog, IDC_FOLDER_EDIT)->clear();
    List(dialog)->setFocus();
    QTest::keyClick(List(dialog), Qt::Key_Return);
    // Convert ran: it asks for a folder, since the box is empty.
    QCOMPARE(fixture.prompts.warnings, QStringList({"Choose an output folder."}));
    QVERIFY(dialog.isVisible());
    // accept(), the way a dialog usually closes on Enter, leaves this window open.
    dialog.accept();
    QVERIFY(dialog.isVisible());
  }

  // The window is an ordinary window. Enter converts a ready list and does
  // nothing else; Escape asks before unconverted files are lost; a button
  // that turns grey (Clear, Stop) hands the focus to the list, not Close.
  void enterAndEscapeNeverLoseUnconvertedWork() {
    // The gate holds b.pdf at page 1 so the batch can be caught running. The scope guard opens it
    // on every exit so a failed check cannot leave the worker blocked.
    Gate gate("b.pdf", 1);
    DialogFixture fixture;
    const auto openGate = qScopeGuard([&gate] { gate.Open(); });
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    WriteTextPdf(fixture.dir() / "b.pdf", 2);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    QCOMPARE(dialog.windowType(), Qt::Window);
    QVERIFY(!dialog.isModal());
    Control<QCheckBox>(dialog, IDC_OPEN_FOLDER)->setChecked(false);
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* clear = Control<QPushButton>(dialog, IDC_CLEAR);
    auto* convert = Control<QPushButton>(dialog, IDC_CONVERT);
    auto* close = Control<QPushButton>(dialog, IDCANCEL);

    clear->setFocus();
    // Space on Clear empties the list and greys Clear out, and the focus must land on the list.
    QTest::keyClick(clear, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), List(dialog));
    QTest::keyClick(List(dialog), Qt::Key_Return);  // an empty list: nothing
    QVERIFY(!dialog.isRunning());

    // Enter on Close converts the list.
    dialog.AddPaths({fixture.Path("a.pdf")});
    close->setFocus();
    // Enter with Close focused still starts the batch rather than closing.
    QTest::keyClick(close, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 30000);
    QCOMPARE(dialog.entries()[0].state, ItemState::Done);

    // Escape with a file not converted asks first.
    dialog.SetConverter(gate.Converter());
    dialog.AddPaths({fixture.Path("b.pdf")});
    fixture.prompts.answers = {CPrompts::Answer::No};
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());

    // Enter during the batch neither stops it nor closes; Stop moves the
    // focus to the list.
    QTest::keyClick(List(dialog), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached(), 30000);
    QTest::keyClick(List(dialog), Qt::Key_Return);
    QVERIFY(dialog.isRunning() && convert->isEnabled());
    convert->setFocus();
    // Space on Convert, now Stop, asks the batch to stop; the button greys out and hands the focus
    // to the list.
    QTest::keyClick(convert, Qt::Key_Space);
    QVERIFY(!convert->isEnabled());
    QCOMPARE(QApplication::focusWidget(), List(dialog));
    // Opening the gate lets the held conversion go on so the batch can end, with b.pdf marked
    // Cancelled.
    gate.Open();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isRunning(), 30000);
    QCOMPARE(dialog.entries()[1].state, ItemState::Cancelled);
    // Only the Escape question was asked; neither Enter nor Stop asked anything.
    QCOMPARE(fixture.prompts.questions.size(), 1);
    QCOMPARE(fixture.prompts.questions[0].text,
             QStringLiteral("The list holds 1 file not converted yet. Close anyway?"));

    // With only converted files left, Escape closes without a question.
    SelectRows(dialog, {1});
    // Removing the cancelled row leaves only a.pdf, which is Done.
    dialog.OnRemove();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(fixture.prompts.questions.size(), 1);
  }

  void doubleClickOpensTheWordFileOfAConvertedRowElseThePdf() {
    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    WriteTextPdf(fixture.dir() / "b.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    QVERIFY(RunBatch(dialog));
    QCOMPARE(Control<QProgressBar>(dialog, IDC_PROGRESS)->value(), 1000);
    dialog.AddPaths({fixture.Path("b.pdf")});
    // New files start afresh.
    QCOMPARE(Control<QProgressBar>(dialog, IDC_PROGRESS)->value(), 0);

    // Row 0 is converted, so its Word file beside the PDF opens. Row 1 is not converted, so its
    // PDF opens. Row 2 does not exist.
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
    // The About box is modal and blocks the call that opens it. A zero-delay timer queued first
    // runs inside the box's event loop, finds it as the active modal widget, and closes it with
    // Escape.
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
    // This second command value is expected to open the box as well.
    dialog.OnSysCommand(31);
    QCOMPARE(opened, 2);
    QCOMPARE(title, QStringLiteral("About Leafpress"));

    dialog.OnSysCommand(32);      // other commands do not open it
    dialog.OnSysCommand(0xF060);  // (nothing to close, so no timer needed)
    QCOMPARE(opened, 2);

    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    closeWhenShown();
    // F1 reaches the dialog only once it is the active window, hence the wait above.
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(opened, 3);
  }
};

// The moc include below is needed because Q_OBJECT sits in this .cpp file.
LEAF_GUI_TEST_MAIN(MainDialogTest)
#include "main_dialog_test.moc"
