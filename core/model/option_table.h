// SPDX-License-Identifier: BSD-3-Clause
// The options of a conversion as the programs offer them: one row for each
// member of Options that a user chooses. leafconv's parser, its usage text
// and the arguments it gives its workers, the descriptions in its manual
// page (a test holds them to the rows), and the desktop program's check
// boxes and saved settings are all made from these rows. A new option is a
// member of Options, a row here, and what it does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/conversion_options.h"

// Marks a desktop text for the translation catalogue: lupdate reads it as
// QT_TRANSLATE_NOOP (gui/CMakeLists.txt), and the desktop program translates
// it in the context kOptionTextContext.
#define LEAF_TRANSLATE_NOOP(context, text) text

namespace leaf {

// lupdate reads the context only where it is written out: each row's
// LEAF_TRANSLATE_NOOP names this one.
inline constexpr char kOptionTextContext[] = "leafpress::Options";

// Where the desktop dialog shows an option's check box.
enum class DesktopPlace {
  kNone,       // not on the desktop
  kGrid,       // in two columns, the first filled before the second
  kStructure,  // side by side below them: what adds structure to the document
  kMore,       // one above the other in the pane that "Extra options" opens
};

// An option's check box in the desktop dialog. It is checked while the
// option's member is true.
struct DesktopBox {
  DesktopPlace place = DesktopPlace::kNone;
  const char* label = nullptr;        // "&" marks the mnemonic
  const char* toolTip = nullptr;      // nullptr: none
  const char* settingsKey = nullptr;  // in the group "Options": 1 checked, 0 not
  int controlId = 0;                  // its object name (see gui/control_ids.h)
};

// The values an option takes, both included.
struct NumberRange {
  int32_t least = 0;
  int32_t most = 0;
};

struct OptionRow {
  std::string_view name{};       // "--no-images"; a short option alone: "-o"
  std::string_view shortName{};  // "-n" beside the long name; empty: none
  // A switch that asks for the default, "--tables" beside "--no-tables":
  // accepted and documented as the default, so that command lines written
  // while the switch's member was off by default still read as they did.
  std::string_view defaultName{};
  // A switch sets `flag` to `sets`; the other value is its default ...
  bool Options::*flag = nullptr;
  bool sets = true;
  // ... an option with a value reads a whole number within `range` into
  // `number` (the programs' own options may take other values).
  int32_t Options::*number = nullptr;
  NumberRange range{};
  // ... an option with a text value reads it into `text`.
  std::string Options::*text = nullptr;
  std::string_view valueName{};    // "n" for "--dpi <n>"; empty: no value
  std::string_view defaultText{};  // what applies without it, when not `number`'s default
  // The usage text's line, and the manual page's paragraph as it reads
  // (plain text). For a number, both are followed by its range and default.
  std::string_view help{};
  std::string_view manual{};
  DesktopBox desktop{};

  bool TakesValue() const { return !valueName.empty(); }
  bool HasRange() const { return range.least < range.most; }
};

// In the order of the usage text. The desktop's grid takes its boxes in this
// order too: "images", "headings" and "remove headers" make its first
// column.
inline constexpr OptionRow kOptionTable[] = {
    {.name = "--no-images",
     .flag = &Options::images,
     .sets = false,
     .help = "skip embedded images",
     .manual = "Leave out the pictures embedded in the pages.",
     .desktop = {DesktopPlace::kGrid,
                 LEAF_TRANSLATE_NOOP("leafpress::Options", "Extract &images"),
                 nullptr, "Images", 1020}},
    {.name = "--no-headings",
     .flag = &Options::headings,
     .sets = false,
     .help = "don't map large text to Heading styles",
     .manual = "Do not map large text to the Heading styles.",
     .desktop = {DesktopPlace::kGrid,
                 LEAF_TRANSLATE_NOOP("leafpress::Options",
                                     "Detect &headings (Word navigation pane)"),
                 nullptr, "Headings", 1021}},
    {.name = "--keep-headers",
     .flag = &Options::removeHeaders,
     .sets = false,
     .help = "keep running headers/footers and page numbers",
     .manual = "Keep running headers, footers and page numbers.",
     .desktop = {DesktopPlace::kGrid,
                 LEAF_TRANSLATE_NOOP("leafpress::Options",
                                     "Remove headers, footers and page &numbers"),
                 nullptr, "RemoveHeaders", 1022}},
    {.name = "--word-headers",
     .flag = &Options::wordHeaders,
     .help = "running headers/footers as Word headers/footers",
     .manual = "Write the running headers, footers and page numbers that would be removed as the "
               "Word document's page header and footer instead, with the page number as a field "
               "that counts Word's pages: odd and even pages get their own where the PDF "
               "alternates them, and the first page its own where it differs. With "
               "--keep-headers they stay in the text instead.",
     .desktop = {DesktopPlace::kMore,
                 LEAF_TRANSLATE_NOOP("leafpress::Options",
                                     "Mo&ve running heads into the Word header and footer"),
                 LEAF_TRANSLATE_NOOP("leafpress::Options",
                                     "What is removed as running heads and page numbers becomes "
                                     "the Word document's page header and footer"),
                 "WordHeaders", 1034}},
    {.name = "--page-breaks",
     .flag = &Options::pageBreaks,
     .help = "start each PDF page on a new Word page",
     .manual = "Start the content of each PDF page on a new Word page.",
     .desktop = {DesktopPlace::kGrid,
                 LEAF_TRANSLATE_NOOP("leafpress::Options",
                                     "Start each PDF page on a new &Word page"),
                 nullptr, "PageBreaks", 1023}},
    {.name = "--no-scan",
     .flag = &Options::scannedPages,
     .sets = false,
     .help = "don't rasterize pages that have no text layer",
     .manual = "Do not store pages without a text layer as page pictures.",
     .desktop = {DesktopPlace::kGrid,
                 LEAF_TRANSLATE_NOOP("leafpress::Options",
                                     "Insert scanned (text-less) pages as pic&tures"),
                 nullptr, "ScannedPages", 1024}},
    {.name = "--no-ocr",
     .flag = &Options::ocr,
     .sets = false,
     .help = "keep scanned pages as pictures: don't read them by OCR",
     .manual = "Keep scanned pages as page pictures instead of reading their text by OCR. "
               "Without it, a scan's words become editable paragraphs and the photographs and "
               "diagrams on it pictures where they stand; a scan that already carries an "
               "invisible text layer (left by an OCR program) takes that layer as its text, "
               "its photographs and diagrams becoming pictures that keep the words read off "
               "them.",
     .desktop = {DesktopPlace::kMore,
                 LEAF_TRANSLATE_NOOP("leafpress::Options", "Read scanned pages as text b&y OCR"),
                 LEAF_TRANSLATE_NOOP("leafpress::Options",
                                     "Scanned pages become editable text; off: they stay page "
                                     "pictures"),
                 "Ocr", 1033}},
    {.name = "--ocr-lang",
     .text = &Options::ocrLanguages,
     .valueName = "langs",
     .defaultText = "the document's declared language when installed, else English",
     .help = "languages to read scans in, as eng+deu",
     .manual = "The languages to read scanned pages in, joined by + (eng+deu); by default the "
               "document's declared language when its data is installed, else English. Each "
               "language needs its data installed: apt-get install tesseract-ocr-deu adds "
               "German."},
    {.name = "--no-compress",
     .defaultName = "--compress",
     .flag = &Options::compress,
     .sets = false,
     .help = "store the document's parts as they are: larger files",
     .manual = "Store the parts of the Word package as they are instead of deflating them: the "
               "document is larger (a text document often five times as large) and takes a "
               "little less time to write.",
     .desktop = {DesktopPlace::kGrid,
                 LEAF_TRANSLATE_NOOP("leafpress::Options", "Co&mpress the Word files"),
                 LEAF_TRANSLATE_NOOP("leafpress::Options",
                                     "Smaller files that take a little longer to write"),
                 "Compress", 1028}},
    {.name = "--no-tables",
     .defaultName = "--tables",
     .flag = &Options::tables,
     .sets = false,
     .help = "write the text of tables as paragraphs, not as Word tables",
     .manual = "Write the text of tables as paragraphs. Without it, tables are rebuilt as Word "
               "tables with one editable cell per table cell: grids drawn with rules, and text "
               "set in columns with clear gutters between them.",
     .desktop = {DesktopPlace::kStructure,
                 LEAF_TRANSLATE_NOOP("leafpress::Options", "Detect tables (editable &grids)"),
                 nullptr, "Tables", 1026}},
    {.name = "--no-structure",
     .defaultName = "--structure",
     .flag = &Options::structure,
     .sets = false,
     .help = "leave out links, outline headings, lists and contents entries",
     .manual = "Leave out what the PDF says about its own structure. Without it, that is kept: "
               "headings from a tagged PDF's H1 to H6 elements or from the outline (levels 1 to "
               "6), hyperlinks around the text that link annotations cover, bookmarks where "
               "links inside the document lead, contents and index entries as title, dot-leader "
               "tab and page number, Word lists for paragraphs that start with a bullet or "
               "with numbers or letters in sequence, and Word footnotes where a raised mark in "
               "the text and a note in smaller type at the foot of the same page carry the same "
               "label.",
     .desktop = {DesktopPlace::kStructure,
                 LEAF_TRANSLATE_NOOP("leafpress::Options", "&Keep links, outline and lists"),
                 nullptr, "Structure", 1027}},
    {.name = "--columns",
     .flag = &Options::columns,
     .help = "set pages of two or three columns in Word columns",
     .manual = "Set the parts of pages printed in two or three columns as Word sections with as "
               "many columns, of the widths and gap the page shows, between continuous section "
               "breaks. Without it, the columns' text follows one column after the other in a "
               "single column.",
     .desktop = {DesktopPlace::kStructure,
                 LEAF_TRANSLATE_NOOP("leafpress::Options", "Text in Word col&umns"),
                 nullptr, "Columns", 1029}},
    {.name = "--dpi",
     .number = &Options::dpi,
     .range = {kLeastDpi, kMostDpi},
     .valueName = "n",
     .help = "resolution for rasterized pages",
     .manual = "Resolution of the page pictures of scanned pages, in dots per inch"},
    {.name = "--no-clobber",
     .shortName = "-n",
     .flag = &Options::keepExisting,
     .help = "keep a document that exists: convert nothing for it",
     .manual = "Keep a document that already exists: its PDF is not even read, a notice says so, "
               "and it counts as kept, not as failed. A document that appears while its PDF is "
               "converted is kept as well."},
};

// The row of a switch or a number; nullptr when it has none.
constexpr const OptionRow* FindOptionRow(bool Options::*member) {
  for (const OptionRow& row : kOptionTable) {
    if (row.flag == member) return &row;
  }
  return nullptr;
}
constexpr const OptionRow* FindOptionRow(int32_t Options::*member) {
  for (const OptionRow& row : kOptionTable) {
    if (row.number == member) return &row;
  }
  return nullptr;
}

// "72 to 600": the range of an option that has one.
inline std::string RangeText(const OptionRow& row) {
  return std::to_string(row.range.least) + " to " + std::to_string(row.range.most);
}

// What applies without the option, for one that takes a value.
inline std::string DefaultText(const OptionRow& row) {
  return row.number ? std::to_string(Options{}.*row.number) : std::string(row.defaultText);
}

// The usage line and the manual page's paragraph of a row's defaultName.
inline std::string DefaultSwitchHelp(const OptionRow& row) {
  return "the default, which " + std::string(row.name) + " turns off";
}
inline std::string DefaultSwitchManual(const OptionRow& row) {
  return "The default, which " + std::string(row.name) + " turns off.";
}

// The manual page's paragraph of an option, with its range and default.
inline std::string ManualText(const OptionRow& row) {
  std::string text(row.manual);
  if (row.HasRange()) {
    text += ": a whole number from " + RangeText(row);
    const std::string fallback = DefaultText(row);
    if (!fallback.empty()) text += ", " + fallback + " by default";
    text += ".";
  }
  return text;
}

}  // namespace leaf
