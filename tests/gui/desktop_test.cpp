// SPDX-License-Identifier: BSD-3-Clause
// The program as the desktop meets it: its command line, its translations,
// its icon, and showing the Word files in the file manager.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <memory>
#include <tuple>

#ifdef LEAF_HAVE_QTSVG
#include <QPainter>
#include <QSvgRenderer>
#endif

#include "gui/about_box.h"
#include "gui/command_line.h"
#include "gui/control_ids.h"
#include "gui/desktop_prompts.h"
#include "gui/file_manager.h"
#include "gui/instance_slot.h"
#include "gui/logo.h"
#include "gui/password_dlg.h"
#include "gui/path_text.h"
#include "gui/version.h"
#include "messages/message_texts.h"
#include "tests/gui/gui_test_support.h"

namespace fs = std::filesystem;
using namespace leafpress;
using namespace leafpress::test;

namespace {

// Wraps every text the program asks to translate in [[ ]], so a test can
// see which visible texts never went through the translation functions.
class CMarkingTranslator : public QTranslator {
 public:
  // Only contexts beginning with "leafpress" are marked; for any other context an empty string
  // tells Qt this translator has no entry, so Qt's own texts pass through unmarked and the check
  // ignores them. The marked result is the source text inside [[ ]].
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (!QByteArray(context).startsWith("leafpress")) return QString();
    return QStringLiteral("[[") + QString::fromUtf8(source) + QStringLiteral("]]");
  }
  // The base class reports a translator with no loaded catalogue as empty; this one has no
  // catalogue but answers every leafpress text, so it reports itself as never empty.
  bool isEmpty() const override { return false; }
};

// Every text a user can read in `window`, apart from file names and numbers.
QStringList VisibleTexts(QWidget& window) {
  // The window title comes first, then labels, button texts and tooltips, group titles and list
  // headers, all of which must come out marked.
  QStringList texts{window.windowTitle()};
  for (QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->inherits("QSizeGrip")) continue;
    texts << button->text();
    // A tooltip is taken only when one is set, since an empty one is nothing the user reads and
    // would be counted as unmarked.
    if (!button->toolTip().isEmpty()) texts << button->toolTip();
  }
  for (QGroupBox* group : window.findChildren<QGroupBox*>()) texts << group->title();
  // Every header column is checked, but from each row only column 2 is taken, leaving the other
  // columns out of the check.
  for (QTreeWidget* list : window.findChildren<QTreeWidget*>()) {
    for (int column = 0; column < list->columnCount(); ++column) {
      texts << list->headerItem()->text(column);
    }
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      texts << list->topLevelItem(row)->text(2);
  }
  return texts;
}

// The translators `InstallTranslations` adds are children of the
// application; removing them leaves the English of the test's start.
class TranslatorScope {
 public:
  // Records the translators already owned by the application, so the destructor can tell which
  // ones appeared during the scope.
  TranslatorScope() : before_(qApp->findChildren<QTranslator*>()) {}
  ~TranslatorScope() {
    // Deletes only translators that were not there at construction; destroying a QTranslator also
    // removes it from the application, so translation falls back to what the test started with.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
      if (!before_.contains(translator)) delete translator;
    }
  }

 private:
  // Snapshot taken once at construction and never updated.
  QList<QTranslator*> before_;
};

}  // namespace

// Each private slot is one Qt Test case; a slot with a _data partner runs once per row added
// there.
class DesktopTest : public QObject {
  Q_OBJECT
 private slots:
  // Rows give the arguments, the expected action as an int, the expected paths, and the names the
  // existence callback treats as present on disk.
  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("existing");  // the files and folders there
    using Action = CommandLine::Action;
    QTest::newRow("paths") << QStringList{"a.pdf", "dir"} << int(Action::Run)
                           << QStringList{"a.pdf", "dir"} << QStringList{};
    QTest::newRow("help") << QStringList{"--help"} << int(Action::Help) << QStringList{}
                          << QStringList{};
    QTest::newRow("-h after a path")
        << QStringList{"a.pdf", "-h"} << int(Action::Help) << QStringList{} << QStringList{};
    QTest::newRow("version") << QStringList{"--version"} << int(Action::Version) << QStringList{}
                             << QStringList{};
    QTest::newRow("-v") << QStringList{"-v"} << int(Action::Version) << QStringList{}
                        << QStringList{};
    // After "--" every argument is a path, even ones that look like options.
    QTest::newRow("after --, a file") << QStringList{"--", "--help", "-v"} << int(Action::Run)
                                      << QStringList{"--help", "-v"} << QStringList{};
    // "-x.pdf" exists here, so it is taken as a file; the "unknown short option" row has the same
    // argument with nothing existing and expects BadOption instead.
    QTest::newRow("a file that starts with a dash")
        << QStringList{"-x.pdf"} << int(Action::Run) << QStringList{"-x.pdf"}
        << QStringList{"-x.pdf"};
    QTest::newRow("a lone dash is a file")
        << QStringList{"-"} << int(Action::Run) << QStringList{"-"} << QStringList{};
    // One unknown option spoils the whole line: no paths come back, even with valid paths around
    // it.
    QTest::newRow("unknown option") << QStringList{"a.pdf", "--foo", "b.pdf"}
                                    << int(Action::BadOption) << QStringList{} << QStringList{};
    QTest::newRow("unknown short option")
        << QStringList{"-x.pdf"} << int(Action::BadOption) << QStringList{} << QStringList{};
    // Help takes precedence over an unknown option seen earlier.
    QTest::newRow("help wins over an unknown option")
        << QStringList{"--foo", "--help"} << int(Action::Help) << QStringList{} << QStringList{};
    // --screenshot consumes the next argument as its output file, so only "dir" is left as a path.
    QTest::newRow("screenshot") << QStringList{"--screenshot", "out.png", "dir"}
                                << int(Action::Screenshot) << QStringList{"dir"} << QStringList{};
    QTest::newRow("screenshot without a file")
        << QStringList{"--screenshot"} << int(Action::BadOption) << QStringList{} << QStringList{};
  }
  // Runs the parser with an existence predicate that looks only at the row's "existing" list, so
  // no real files are needed.
  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, existing);
    const CommandLine line = ParseCommandLine(
        arguments, [&existing](const QString& path) { return existing.contains(path); });
    // Compared as int because the data column holds the enum as an int.
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.paths, paths);
    // A bad option must also be named, so the error message can quote it.
    if (line.action == CommandLine::Action::BadOption) QVERIFY(!line.badOption.isEmpty());
  }

  // An unknown option, or no display at all, is told on standard error
  // without touching a window system: the platform plugin is not named and
  // no display is set, where Qt itself would abort.
  void withoutADisplayTheProgramExplainsAndEnds() {
    // Removing every display variable and the platform override leaves the program with no window
    // system to reach.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      environment.remove(QString::fromLatin1(name));
    }
    // Forces English so the standard error output can be compared with HelpText() word for word.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    const auto run = [&environment](const QStringList& arguments) {
      QProcess program;
      program.setProcessEnvironment(environment);
      program.start(QStringLiteral(LEAFPRESS_PROGRAM), arguments);
      program.waitForFinished(30000);
      // The exit code counts only on a normal exit; a crash yields -1, which can never match an
      // expected status.
      return std::make_tuple(program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                             QString::fromLocal8Bit(program.readAllStandardOutput()),
                             QString::fromLocal8Bit(program.readAllStandardError()));
    };
    const auto [status, out, err] = run({"a.pdf", "--foo"});
    // Both checks pin the usage exit status: the constant must be 2.
    QCOMPARE(status, kExitUsage);
    QCOMPARE(status, 2);
    QVERIFY(out.isEmpty());
    // Standard output stays empty; standard error holds the one-line complaint quoting the option,
    // then the full help text.
    QCOMPARE(err, QStringLiteral("leafpress: unknown option \"--foo\"\n") + HelpText());

    // With no arguments and no display, the program ends with status 1 and a message starting with
    // "no display found."
    const auto [plainStatus, plainOut, plainErr] = run({});
    QCOMPARE(plainStatus, 1);
    QVERIFY2(plainErr.startsWith(QStringLiteral("leafpress: no display found.")),
             qPrintable(plainErr));
  }

  // --help and --version print and end without touching a window system:
  // here there is no display, and any window would end the program.
  void helpAndVersionAnswerWithoutAWindow() {
    // The xcb platform is forced with no DISPLAY, so any attempt to open a window would fail;
    // correct output therefore shows no window was tried.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const auto run = [&environment](const QStringList& arguments) {
      QProcess program;
      program.setProcessEnvironment(environment);
      program.start(QStringLiteral(LEAFPRESS_PROGRAM), arguments);
      program.waitForFinished(30000);
      return std::make_pair(program.exitCode(),
                            QString::fromLocal8Bit(program.readAllStandardOutput()));
    };
    QCOMPARE(run({"--version"}),
             std::make_pair(0, QStringLiteral("Leafpress ") + ProjectVersion() + "\n"));
    // -v after a path still prints the version instead of starting a run.
    QCOMPARE(run({"a.pdf", "-v"}).second, QStringLiteral("Leafpress ") + ProjectVersion() + "\n");
    const auto help = run({"--help"});
    QCOMPARE(help.first, 0);
    QVERIFY(help.second.startsWith(QStringLiteral("Usage: leafpress [PDF files or folders...]\n")));
    QCOMPARE(help.second, HelpText());
    // Makes sure the version is not empty, so the comparisons above did not pass on an empty
    // string.
    QVERIFY(!ProjectVersion().isEmpty());
  }

  void everyVisibleTextIsTranslatable() {
    CMarkingTranslator marker;
    // The scope guard removes the marker on every way out of the test, including a failed QCOMPARE
    // returning early.
    QCoreApplication::installTranslator(&marker);
    const auto removeMarker =
        qScopeGuard([&marker] { QCoreApplication::removeTranslator(&marker); });
    // Collects the texts that did not pass through translation; the test wants this list empty.
    const auto unmarked = [](const QStringList& texts) {
      QStringList found;
      for (const QString& text : texts) {
        if (!text.startsWith(QStringLiteral("[["))) found << text;
      }
      return found;
    };

    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    // Checked before and after a conversion, since the conversion changes the status line and list
    // rows.
    QCOMPARE(unmarked(VisibleTexts(dialog) << StatusLine(dialog)), QStringList());
    QVERIFY(RunBatch(dialog));
    QCOMPARE(unmarked(VisibleTexts(dialog) << StatusLine(dialog)), QStringList());

    // Arguments the caller supplies are passed already marked, so any unmarked text left must come
    // from the dialog itself.
    CAboutDlg about(nullptr, QStringLiteral("[[Leafpress]]"), ProgramVersion(),
                    QStringLiteral("[[description]]"), QStringLiteral("[[credit]]"));
    QCOMPARE(unmarked(VisibleTexts(about)), QStringList());
    CPasswordDlg password(QStringLiteral("[[prompt]]"), nullptr);
    QCOMPARE(unmarked(VisibleTexts(password)), QStringList());
    // The help text printed on the command line must be translatable too.
    QCOMPARE(unmarked({HelpText()}), QStringList());
  }

  // A catalogue for the user's language in the usual place is used; texts
  // it lacks stay English, with English plurals.
  void aCatalogueInTheUsualPlaceIsLoaded() {
    // Builds a fake XDG data folder holding the German catalogue at
    // leafpress/translations/leafpress_de.qm.
    leaf::test::TempDir data;
    fs::create_directories(data.path() / "leafpress/translations");
    QVERIFY(QFile::copy(QStringLiteral(LEAFPRESS_GERMAN_QM),
                        ToQString(data.path() / "leafpress/translations/leafpress_de.qm")));
    // Saves the old value and restores it when the test ends, so later tests see the original
    // environment.
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    const auto restore = qScopeGuard([&before] { qputenv("XDG_DATA_HOME", before); });
    qputenv("XDG_DATA_HOME", data.path().string().c_str());
    // The XDG data folder must be the first place searched for catalogues.
    QCOMPARE(TranslationFolders().front(), ToQString(data.path() / "leafpress/translations"));

    // Created before installing, so the translators added below are removed when the test ends.
    TranslatorScope scope;
    InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QCoreApplication::translate("leafpress::CMainDlg", "Ready."),
             QStringLiteral("Bereit."));
    QCOMPARE(QCoreApplication::translate("leafpress::CMainDlg", "%n PDF file(s) in the list.",
                                         nullptr, 2),
             QStringLiteral("2 PDF-Dateien in der Liste."));
    // This text is not in the catalogue, so the English source is returned with %n replaced and
    // English singular wording kept.
    QCOMPARE(QCoreApplication::translate("leafpress::CMainDlg", "%n image(s)", nullptr, 1),
             QStringLiteral("1 image"));
  }

  // The German catalogue is built in: with no catalogue installed, German
  // users get German texts with German plural forms, Qt's own buttons in
  // German too, and every control keeps a mnemonic of its own.
  void theGermanCatalogueIsBuiltInWithItsPlurals() {
    // An empty data folder: no catalogue can be found on disk, so any German here comes from the
    // built-in catalogue.
    leaf::test::TempDir data;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    const auto restore = qScopeGuard([&before] { qputenv("XDG_DATA_HOME", before); });
    qputenv("XDG_DATA_HOME", data.path().string().c_str());

    TranslatorScope scope;
    InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany));
    const auto plural = [](const char* text, int n) {
      return QCoreApplication::translate("leafpress::CMainDlg", text, nullptr, n);
    };
    QCOMPARE(plural("%n PDF file(s) in the list.", 1), QStringLiteral("1 PDF-Datei in der Liste."));
    QCOMPARE(plural("%n PDF file(s) in the list.", 2), QStringLiteral("2 PDF-Dateien in der Liste."));
    // For n = 0 the German plural form is chosen, so the text reads "0 Absätze".
    QCOMPARE(plural("%n paragraph(s)", 0), QStringLiteral("0 Absätze"));
    // translate() fills %n with 1 and picks the singular form; arg(0) then fills %1, giving "0 von
    // 1 Datei konvertiert".
    QCOMPARE(plural("Converted %1 of %n file(s)", 1).arg(0),
             QStringLiteral("0 von 1 Datei konvertiert"));
    // Texts from the messages library are looked up under their own context.
    QCOMPARE(QCoreApplication::translate(leaf::kMessageContext, "Wrong password"),
             QStringLiteral("Falsches Passwort"));
    // Qt's own button texts are checked only where Qt's German catalogue is installed.
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm")) {
      QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }

    DialogFixture fixture;
    WriteTextPdf(fixture.dir() / "a.pdf", 1);
    WriteTextPdf(fixture.dir() / "b.pdf", 1);
    CMainDlg& dialog = fixture.Open({fixture.Path("a.pdf")});
    // The status line follows the list: one file gives the singular text, and adding b.pdf moves
    // it to the plural.
    QCOMPARE(StatusLine(dialog), QStringLiteral("1 PDF-Datei in der Liste."));
    dialog.AddPaths({fixture.Path("b.pdf")});
    QCOMPARE(StatusLine(dialog), QStringLiteral("2 PDF-Dateien in der Liste."));
    QCOMPARE(Control<QPushButton>(dialog, IDC_CONVERT)->text(), QStringLiteral("Kon&vertieren"));
    QStringList rowActions;
    // Texts of the actions attached to the file list, in the order they were added.
    for (QAction* action : List(dialog)->actions()) rowActions << action->text();
    QCOMPARE(rowActions, QStringList({"Ö&ffnen", "Im &Ordner zeigen", "Erneut &konvertieren",
                                      "&Entfernen"}));

    // Maps each lower-case mnemonic letter to the text that claimed it first; a second text with
    // the same letter fails the test.
    QMap<QChar, QString> owners;
    // The Stop text is taken straight from the catalogue so it is checked alongside the buttons.
    QStringList texts{QCoreApplication::translate("leafpress::CMainDlg", "&Stop")};
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
      // Buttons labelled "..." carry no mnemonic and are left out.
      if (!button->inherits("QSizeGrip") && button->text() != QStringLiteral("...")) {
        texts << button->text();
      }
    }
    for (const QString& text : texts) {
      const qsizetype amp = text.indexOf(QLatin1Char('&'));
      // There must be an ampersand that is not the last character, or there is no key after it.
      QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text + " has no mnemonic"));
      // Lower-cased so Alt+V and Alt+v count as one key; "Kon&vertieren" claims 'v'.
      const QChar key = text.at(amp + 1).toLower();
      QVERIFY2(!owners.contains(key), qPrintable(text + " shares Alt+" + key + " with " + owners[key]));
      owners.insert(key, text);
    }
    const QKeySequence browse = Control<QPushButton>(dialog, IDC_BROWSE)->shortcut();
    // Takes the last character of the shortcut text, for a shortcut such as "Alt+D" the 'd', which
    // must not be any button's mnemonic.
    const QChar browseKey = browse.toString().back().toLower();
    QVERIFY2(!owners.contains(browseKey), qPrintable(browse.toString()));
  }

  // A question's buttons name what they do; Escape and closing cancel.
  void questionsAnswerWithVerbs() {
    CDesktopPrompts prompts;
    const CPrompts::Verbs verbs{QStringLiteral("&Replace"), QStringLiteral("&Keep Both")};
    const auto ask = [&](const CPrompts::Verbs& asked, const QString& press, QStringList& buttons) {
      // Ask() blocks in the message box's own loop, so the button press is queued with a zero
      // timer and runs once the box is the active modal widget.
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
        // The first verb must be the default button, so Enter chooses it.
        QCOMPARE(box->defaultButton()->text(), asked.yes);
        // An empty press means pressing Escape instead of clicking a button.
        if (press.isEmpty()) {
          QTest::keyClick(box, Qt::Key_Escape);
          return;
        }
        for (QAbstractButton* button : box->buttons()) {
          if (button->text() == press) button->click();
        }
      });
      return prompts.Ask(nullptr, QStringLiteral("2 Word files already exist."), asked);
    };
    QStringList buttons;
    // The second verb answers No; the box shows both verbs plus Qt's Cancel, three buttons in all.
    QCOMPARE(ask(verbs, QStringLiteral("&Keep Both"), buttons), CPrompts::Answer::No);
    QCOMPARE(buttons.size(), 3);  // the two verbs and Qt's own Cancel
    QVERIFY(buttons.contains("&Replace") && buttons.contains("&Keep Both"));
    buttons.clear();
    QCOMPARE(ask(verbs, QStringLiteral("&Replace"), buttons), CPrompts::Answer::Yes);
    buttons.clear();
    QCOMPARE(ask(verbs, QString(), buttons), CPrompts::Answer::Cancel);
    buttons.clear();
    // With no second verb there is no No button: only the verb and Cancel, and Escape still
    // answers Cancel.
    QCOMPARE(ask({QStringLiteral("Close &Anyway"), {}}, QString(), buttons),
             CPrompts::Answer::Cancel);
    QCOMPARE(buttons.size(), 2);
  }

  // A second window is told it is the second, and goes down and right by
  // a step; a slot is free again once its window is gone.
  void eachRunningWindowTakesItsOwnSlot() {
    // Slots are kept in a temporary folder, so the test does not collide with running copies of
    // the program.
    leaf::test::TempDir runtime;
    const QString folder = ToQString(runtime.path());
    auto first = std::make_unique<CInstanceSlot>(folder);
    const CInstanceSlot second(folder);
    // The first slot taken is 0 and the next is 1; releasing 0 lets the third instance reuse it.
    QCOMPARE(first->number(), 0);
    QCOMPARE(second.number(), 1);
    first.reset();
    const CInstanceSlot third(folder);
    QCOMPARE(third.number(), 0);
    // Each slot moves a further 30 pixels: slots 0, 1 and 2 give 0, 30 and 60.
    QCOMPARE(QList<int>({CascadeOffset(0, 30), CascadeOffset(1, 30), CascadeOffset(2, 30)}),
             QList<int>({0, 30, 60}));
    QCOMPARE(CascadeOffset(8, 30), 0);  // round again, still on a small screen
  }

  // When no file manager answers, the user is told where the files are;
  // when nothing opens a document, the caller hears of it.
  void aFileManagerThatDoesNotAnswerLeavesTheFolderToTell() {
    leaf::test::TempDir temp;
    const QString file = ToQString(temp.path() / "report.docx");
    const QString folder = ToQString(temp.path());
    // "false" starts but exits with failure, and the second path cannot start at all; both cases
    // must end by reporting the folder.
    for (const QString& opener : {QStringLiteral("false"), QStringLiteral("/no/such/opener")}) {
      QStringList told;
      ShowFileInFileManager(
          file, [&told](const QString& where) { told << where; }, FileManagerRoute{false, opener});
      // The opener runs in another process, so the test waits until the report arrives.
      QTRY_COMPARE(told, QStringList({folder}));
    }

    // An opener that succeeds leaves nothing to tell.
    const fs::path done = temp.path() / "opened";
    const fs::path opener = temp.path() / "opener.sh";
    // A shell script that writes its first argument into the "opened" file, so the test can see
    // both that it ran and what it was given.
    leaf::test::WriteFile(opener, "#!/bin/sh\necho \"$1\" > '" + done.string() + "'\n");
    // Owner read, write and execute, so the script can be started directly.
    fs::permissions(opener, fs::perms::owner_all);
    QStringList told;
    ShowFileInFileManager(
        file, [&told](const QString& where) { told << where; },
        FileManagerRoute{false, ToQString(opener)});
    QTRY_VERIFY(fs::exists(done));
    // Waits a little after the script ran, so a late failure report would have time to arrive
    // before checking none did.
    QTest::qWait(100);
    QVERIFY(told.isEmpty());
    // Showing in the file manager passes the folder, not the file.
    QCOMPARE(leaf::test::ReadFile(done), folder.toStdString() + "\n");

    // Opening a document: an opener that reports failure (as it does when
    // no application is set up for the type) is heard of; one that
    // succeeds is not.
    int failures = 0;
    // An opener that exits with failure makes RunOpener call the failure callback once.
    RunOpener(QStringLiteral("false"), file, [&failures] { ++failures; });
    QTRY_COMPARE(failures, 1);
    // Removed so the wait below sees the second run's write, not the first's.
    fs::remove(done);
    RunOpener(ToQString(opener), file, [&failures] { ++failures; });
    QTRY_VERIFY(fs::exists(done));
    QTest::qWait(100);
    QCOMPARE(failures, 1);
    // Opening a document passes the file itself, unlike showing it in the folder.
    QCOMPARE(leaf::test::ReadFile(done), file.toStdString() + "\n");
  }

  // The icon files: PNGs at the theme's sizes, and an SVG that draws what
  // the About box draws.
  void theIconIsTheLogo() {
    // Each PNG at these sizes must exist, have exactly that size, and match the drawn logo pixel
    // for pixel.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
      const QString file =
          QStringLiteral(LEAFPRESS_ICON_THEME_DIR "/%1x%1/apps/leafpress.png").arg(size);
      const QImage png(file);
      QVERIFY2(!png.isNull(), qPrintable(file));
      QCOMPARE(png.size(), QSize(size, size));
      // Both sides are converted to ARGB32 so a difference in stored format alone cannot fail the
      // match.
      QCOMPARE(png.convertToFormat(QImage::Format_ARGB32),
               LogoImage(size).convertToFormat(QImage::Format_ARGB32));
    }
#ifdef LEAF_HAVE_QTSVG
    QSvgRenderer svg(
        QStringLiteral(LEAFPRESS_DATA_DIR "/icons/hicolor/scalable/apps/leafpress.svg"));
    QVERIFY(svg.isValid());
    constexpr int kSide = 128;
    // Starts fully transparent so areas the SVG leaves empty compare equal to the logo's empty
    // areas.
    QImage drawn(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
      // The painter lives only in this block, so rendering is finished before the pixels are read.
      QPainter painter(&drawn);
      svg.render(&painter, QRectF(0, 0, kSide, kSide));
    }
    const QImage logo = LogoImage(kSide);
    // Anti-aliased edges may differ a little; every shape must match.
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const QRgb a = drawn.pixel(x, y);
        const QRgb b = logo.pixel(x, y);
        const int delta =
            std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                      std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        // A pixel counts as different only if some channel is off by more than 64 of 255, which
        // lets anti-aliased edges pass.
        if (delta > 64) ++differing;
      }
    }
    // Fewer than 1% of the 16384 pixels, that is at most 163, may differ.
    QVERIFY2(differing < kSide * kSide / 100, qPrintable(QString::number(differing)));
#else
    // Without Qt SVG the test is skipped instead of failing.
    QSKIP("Qt SVG is not installed");
#endif
  }
};

LEAF_GUI_TEST_MAIN(DesktopTest)
#include "desktop_test.moc"
