// SPDX-License-Identifier: BSD-3-Clause
// The program as the desktop meets it: its command line, its translations,
// its icon, and showing the Word files in the file manager.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#ifdef LEAF_HAVE_QTSVG
#include <QPainter>
#include <QSvgRenderer>
#endif

#include "gui/about_box.h"
#include "gui/command_line.h"
#include "gui/control_ids.h"
#include "gui/file_manager.h"
#include "gui/logo.h"
#include "gui/password_dlg.h"
#include "gui/path_text.h"
#include "gui/version.h"
#include "tests/gui/gui_test_support.h"

namespace fs = std::filesystem;
using namespace leafpress;
using namespace leafpress::test;

namespace {

// Wraps every text the program asks to translate in [[ ]], so a test can
// see which visible texts never went through the translation functions.
class CMarkingTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (!QByteArray(context).startsWith("leafpress")) return QString();
    return QStringLiteral("[[") + QString::fromUtf8(source) + QStringLiteral("]]");
  }
  bool isEmpty() const override { return false; }
};

// Every text a user can read in `window`, apart from file names and numbers.
QStringList VisibleTexts(QWidget& window) {
  QStringList texts{window.windowTitle()};
  for (QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->inherits("QSizeGrip")) continue;
    texts << button->text();
    if (!button->toolTip().isEmpty()) texts << button->toolTip();
  }
  for (QGroupBox* group : window.findChildren<QGroupBox*>()) texts << group->title();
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
  TranslatorScope() : before_(qApp->findChildren<QTranslator*>()) {}
  ~TranslatorScope() {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
      if (!before_.contains(translator)) delete translator;
    }
  }

 private:
  QList<QTranslator*> before_;
};

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT
 private slots:
  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("paths");
    using Action = CommandLine::Action;
    QTest::newRow("paths") << QStringList{"a.pdf", "dir"} << int(Action::Run)
                           << QStringList{"a.pdf", "dir"};
    QTest::newRow("help") << QStringList{"--help"} << int(Action::Help) << QStringList{};
    QTest::newRow("-h after a path")
        << QStringList{"a.pdf", "-h"} << int(Action::Help) << QStringList{};
    QTest::newRow("version") << QStringList{"--version"} << int(Action::Version) << QStringList{};
    QTest::newRow("-v") << QStringList{"-v"} << int(Action::Version) << QStringList{};
    QTest::newRow("after --, a file")
        << QStringList{"--", "--help", "-v"} << int(Action::Run) << QStringList{"--help", "-v"};
    QTest::newRow("other dashes are files")
        << QStringList{"-x.pdf"} << int(Action::Run) << QStringList{"-x.pdf"};
    QTest::newRow("screenshot") << QStringList{"--screenshot", "out.png", "dir"}
                                << int(Action::Screenshot) << QStringList{"dir"};
  }
  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, paths);
    const CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.paths, paths);
  }

  // --help and --version print and end without touching a window system:
  // here there is no display, and any window would end the program.
  void helpAndVersionAnswerWithoutAWindow() {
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
    QCOMPARE(run({"a.pdf", "-v"}).second, QStringLiteral("Leafpress ") + ProjectVersion() + "\n");
    const auto help = run({"--help"});
    QCOMPARE(help.first, 0);
    QVERIFY(help.second.startsWith(QStringLiteral("Usage: leafpress [PDF files or folders...]\n")));
    QCOMPARE(help.second, HelpText());
    QVERIFY(!ProjectVersion().isEmpty());
  }

  void everyVisibleTextIsTranslatable() {
    CMarkingTranslator marker;
    QCoreApplication::installTranslator(&marker);
    const auto removeMarker =
        qScopeGuard([&marker] { QCoreApplication::removeTranslator(&marker); });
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
    QCOMPARE(unmarked(VisibleTexts(dialog) << StatusLine(dialog)), QStringList());
    QVERIFY(RunBatch(dialog));
    QCOMPARE(unmarked(VisibleTexts(dialog) << StatusLine(dialog)), QStringList());

    CAboutDlg about(nullptr, QStringLiteral("[[Leafpress]]"), ProgramVersion(),
                    QStringLiteral("[[description]]"), QStringLiteral("[[credit]]"));
    QCOMPARE(unmarked(VisibleTexts(about)), QStringList());
    CPasswordDlg password(QStringLiteral("[[prompt]]"), nullptr);
    QCOMPARE(unmarked(VisibleTexts(password)), QStringList());
    QCOMPARE(unmarked({HelpText()}), QStringList());
  }

  // A catalogue for the user's language in the usual place is used; texts
  // it lacks stay English, with English plurals.
  void aCatalogueInTheUsualPlaceIsLoaded() {
    leaf::test::TempDir data;
    fs::create_directories(data.path() / "leafpress/translations");
    QVERIFY(QFile::copy(QStringLiteral(LEAFPRESS_GERMAN_QM),
                        ToQString(data.path() / "leafpress/translations/leafpress_de.qm")));
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    const auto restore = qScopeGuard([&before] { qputenv("XDG_DATA_HOME", before); });
    qputenv("XDG_DATA_HOME", data.path().string().c_str());
    QCOMPARE(TranslationFolders().front(), ToQString(data.path() / "leafpress/translations"));

    TranslatorScope scope;
    InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QCoreApplication::translate("leafpress::CMainDlg", "Ready."),
             QStringLiteral("Bereit."));
    QCOMPARE(QCoreApplication::translate("leafpress::CMainDlg", "%n PDF file(s) in the list.",
                                         nullptr, 2),
             QStringLiteral("2 PDF-Dateien in der Liste."));
    QCOMPARE(QCoreApplication::translate("leafpress::CMainDlg", "%n image(s)", nullptr, 1),
             QStringLiteral("1 image"));
  }

  // When no file manager answers, the user is told where the files are.
  void aFileManagerThatDoesNotAnswerLeavesTheFolderToTell() {
    leaf::test::TempDir temp;
    const QString file = ToQString(temp.path() / "report.docx");
    const QString folder = ToQString(temp.path());
    for (const QString& opener : {QStringLiteral("false"), QStringLiteral("/no/such/opener")}) {
      QStringList told;
      ShowFileInFileManager(
          file, [&told](const QString& where) { told << where; }, FileManagerRoute{false, opener});
      QTRY_COMPARE(told, QStringList({folder}));
    }

    // An opener that succeeds leaves nothing to tell.
    const fs::path done = temp.path() / "opened";
    const fs::path opener = temp.path() / "opener.sh";
    leaf::test::WriteFile(opener, "#!/bin/sh\necho \"$1\" > '" + done.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    QStringList told;
    ShowFileInFileManager(
        file, [&told](const QString& where) { told << where; },
        FileManagerRoute{false, ToQString(opener)});
    QTRY_VERIFY(fs::exists(done));
    QTest::qWait(100);
    QVERIFY(told.isEmpty());
    QCOMPARE(leaf::test::ReadFile(done), folder.toStdString() + "\n");
  }

  // The icon files: PNGs at the theme's sizes, and an SVG that draws what
  // the About box draws.
  void theIconIsTheLogo() {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
      const QString file =
          QStringLiteral(LEAFPRESS_ICON_THEME_DIR "/%1x%1/apps/leafpress.png").arg(size);
      const QImage png(file);
      QVERIFY2(!png.isNull(), qPrintable(file));
      QCOMPARE(png.size(), QSize(size, size));
      QCOMPARE(png.convertToFormat(QImage::Format_ARGB32),
               LogoImage(size).convertToFormat(QImage::Format_ARGB32));
    }
#ifdef LEAF_HAVE_QTSVG
    QSvgRenderer svg(
        QStringLiteral(LEAFPRESS_DATA_DIR "/icons/hicolor/scalable/apps/leafpress.svg"));
    QVERIFY(svg.isValid());
    constexpr int kSide = 128;
    QImage drawn(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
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
        if (delta > 64) ++differing;
      }
    }
    QVERIFY2(differing < kSide * kSide / 100, qPrintable(QString::number(differing)));
#else
    QSKIP("Qt SVG is not installed");
#endif
  }
};

LEAF_GUI_TEST_MAIN(DesktopTest)
#include "desktop_test.moc"
