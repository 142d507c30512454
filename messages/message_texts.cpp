// SPDX-License-Identifier: BSD-3-Clause
#include "messages/message_texts.h"

#include <system_error>

// Marks a text for the translation catalogue: lupdate reads it as
// QT_TRANSLATE_NOOP (gui/CMakeLists.txt).
#ifndef LEAF_TRANSLATE_NOOP
#define LEAF_TRANSLATE_NOOP(context, text) text
#endif

namespace leaf {
namespace {

// A text's singular and plural forms: "%1 picture", "%1 pictures". %1 and %2
// stand for the numbers as each code's comment below says.
struct Forms {
  // Chosen when the deciding number is exactly 1; many is used for every other number, 0 included.
  const char* one;
  const char* many;
};

// %1: the system's reason; the others take no number or say it themselves.
const char* ErrorPattern(ErrorCode code) {
  // Each case returns a string literal, so the pointer stays valid for as long as any caller holds
  // it.
  switch (code) {
    // Empty, so ErrorText gives an empty text for kNone without calling the translator.
    case ErrorCode::kNone: return "";
    case ErrorCode::kCannotOpenFile:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "File not found or could not be opened");
    case ErrorCode::kNotPdf:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Not a PDF file or the PDF is corrupted");
    case ErrorCode::kPasswordRequired:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "The PDF is password protected");
    case ErrorCode::kWrongPassword:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Wrong password");
    case ErrorCode::kUnsupportedSecurity:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Unsupported PDF security scheme");
    case ErrorCode::kPdfTooLarge:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Files larger than 4 GB are not supported");
    case ErrorCode::kPdfContentError:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Page not found or content error");
    case ErrorCode::kPdfUnknownError:  // %1: PDFium's number
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Unknown PDFium error %1");
    case ErrorCode::kPageNotLoaded:  // %1: the page
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Cannot load page %1");
    case ErrorCode::kCancelled:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Cancelled");
    case ErrorCode::kCannotWrite:  // %1: the system's reason
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Cannot write output file: %1");
    case ErrorCode::kCannotReplace:
      return LEAF_TRANSLATE_NOOP("leaf::Messages",
                                 "Cannot replace output file (is it open in Word?)");
    case ErrorCode::kOutputTooLarge:
      return LEAF_TRANSLATE_NOOP("leaf::Messages",
                                 "Output document exceeds 4 GB (ZIP64 not supported)");
    case ErrorCode::kOutOfMemory:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Not enough memory");
    case ErrorCode::kCannotReadInput:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Cannot read the input");
    case ErrorCode::kCannotWriteStandardOutput:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Cannot write to standard output");
    case ErrorCode::kUnexpected:  // used only when the exception said nothing
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "Unexpected internal error");
    // ErrorText returns error.detail for kOther before it looks up any pattern, so this empty
    // pattern is never shown.
    case ErrorCode::kOther: return "";
    case ErrorCode::kConverterNotStarted:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "The converter could not be started");
    case ErrorCode::kConverterStopped:
      return LEAF_TRANSLATE_NOOP("leaf::Messages", "The converter stopped unexpectedly");
  }
  // Reached only for a value no case names; like kNone, it yields an empty text.
  return "";
}

// %1: the count; %2: the limit.
Forms WarningForms(WarningCode code) {
  // Kinds about pages or the whole document carry no %1, so their count shows only through the
  // form chosen. kDocumentRebuilt's two forms are the same text.
  switch (code) {
    case WarningCode::kPicturesUnreadable:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages", "%1 picture could not be read"),
              LEAF_TRANSLATE_NOOP("leaf::Messages", "%1 pictures could not be read")};
    case WarningCode::kPicturesBeyondLimit:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "%1 picture beyond the %2 a page may hold was left out"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "%1 pictures beyond the %2 a page may hold were left out")};
    case WarningCode::kPicturesNotEncoded:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages", "%1 picture could not be encoded"),
              LEAF_TRANSLATE_NOOP("leaf::Messages", "%1 pictures could not be encoded")};
    case WarningCode::kCharactersBeyondLimit:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "%1 character beyond the %2 a page may hold was left out"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "%1 characters beyond the %2 a page may hold were left out")};
    // Only the limit appears here, and CountsThings leaves this kind out, so the form follows the
    // number of pages rather than the count.
    case WarningCode::kDrawingBeyondLimit:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the paths and images of the drawing beyond the %2 a page may "
                                  "hold were left out"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the paths and images of the drawings beyond the %2 a page may "
                                  "hold were left out")};
    case WarningCode::kPageNotRendered:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the page could not be rendered as a picture; it is missing"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the pages could not be rendered as pictures; they are missing")};
    case WarningCode::kPageNotReloaded:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the page could not be loaded again; its pictures are missing"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the pages could not be loaded again; their pictures are missing")};
    case WarningCode::kPageMissing:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the page could not be loaded; it is missing from the document"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the pages could not be loaded; they are missing from the "
                                  "document")};
    case WarningCode::kDocumentRebuilt:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the PDF is damaged; it was read from the objects that survive, "
                                  "and what they lost is missing"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the PDF is damaged; it was read from the objects that survive, "
                                  "and what they lost is missing")};
    case WarningCode::kPageBlank:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the page came through blank: its content was lost"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the pages came through blank: their content was lost")};
    case WarningCode::kCharactersUnmapped:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "%1 character whose font gives no Unicode for it was left out"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "%1 characters whose font gives no Unicode for them were left "
                                  "out")};
    case WarningCode::kTextReadInCodePage:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "%1 character of a font without a character map was read in "
                                  "code page %2"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "%1 characters of fonts without a character map were read in "
                                  "code page %2")};
    case WarningCode::kScanNotReadNoLanguage:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the scanned page was not read as text: no OCR language data "
                                  "is installed for it; it is kept as a picture"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the scanned pages were not read as text: no OCR language data "
                                  "is installed for them; they are kept as pictures")};
    // This kind uses %1 and %2, but CountsThings leaves it out, so the singular or plural form
    // still follows the pages.
    case WarningCode::kScanNotReadLowConfidence:
      return {LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the scanned page was read with too little confidence (%1 of "
                                  "the %2 needed); it is kept as a picture"),
              LEAF_TRANSLATE_NOOP("leaf::Messages",
                                  "the scanned pages were read with too little confidence (%1 of "
                                  "the %2 needed); they are kept as pictures")};
  }
  // Reached for a code no case names; Filled turns the empty forms into an empty text.
  return {"", ""};
}

// Whether a kind's singular or plural form follows its count (else its pages).
bool CountsThings(WarningCode code) {
  // The form of these kinds follows the count. For example, 1 picture reported over 3 pages still
  // takes the singular. Every other kind follows the page count given to WarningText.
  return code == WarningCode::kPicturesUnreadable || code == WarningCode::kPicturesBeyondLimit ||
         code == WarningCode::kPicturesNotEncoded || code == WarningCode::kCharactersBeyondLimit ||
         code == WarningCode::kCharactersUnmapped || code == WarningCode::kTextReadInCodePage;
}

std::string Translated(const char* english, const Translator& translate) {
  // An empty std::function means no translation, and the English pattern is copied as it is.
  return translate ? translate(english) : std::string(english);
}

// Puts the arguments in place of %1 and %2, each as often as it appears.
std::string Filled(std::string text, const std::string& first, const std::string& second = {}) {
  std::string out;
  // This is only a first guess at the size; the output grows past it when a placeholder appears
  // more than once.
  out.reserve(text.size() + first.size() + second.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only %1 and %2 are placeholders; any other % (such as %3 or a trailing %) is copied
    // literally. The pattern is scanned once, so a % inside an argument is never expanded again.
    // For example, "%1 of %2" filled with "3" and "9" gives "3 of 9".
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
      // When only one argument is given, %2 becomes the default empty string.
      out += text[i + 1] == '1' ? first : second;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string ErrorText(const ConversionError& error, const Translator& translate) {
  switch (error.code) {
    case ErrorCode::kOther:
      // The detail is returned as it is and never passes through the translator.
      return error.detail;
    case ErrorCode::kUnexpected:
      // A non-empty detail wins over the generic pattern and is not translated; an empty one falls
      // through to the pattern below.
      if (!error.detail.empty()) return error.detail;
      break;
    case ErrorCode::kPdfUnknownError:
      // The pattern is translated first and filled afterward, so a translation has to keep %1, and
      // the number goes in as digits.
      return Filled(Translated(ErrorPattern(error.code), translate), std::to_string(error.number));
    case ErrorCode::kPageNotLoaded:
      return Filled(Translated(ErrorPattern(error.code), translate), std::to_string(error.page));
    case ErrorCode::kCannotWrite:
      return Filled(Translated(ErrorPattern(error.code), translate),
                    std::generic_category().message(static_cast<int>(error.number)));
    default:
      break;
  }
  const char* pattern = ErrorPattern(error.code);
  // An empty pattern (kNone or an unknown code) gives an empty string without calling the
  // translator.
  return *pattern ? Translated(pattern, translate) : std::string();
}

std::string WarningText(const Warning& warning, int pages, const Translator& translate) {
  const Forms forms = WarningForms(warning.code);
  // The count picks the form for kinds that count things; otherwise the pages do. For example,
  // kPageMissing told for 2 pages takes the plural.
  const int64_t deciding = CountsThings(warning.code) ? warning.count : pages;
  // The count always fills %1 and the limit fills %2, even in a form that shows only one of them
  // or neither.
  return Filled(Translated(deciding == 1 ? forms.one : forms.many, translate),
                std::to_string(warning.count), std::to_string(warning.limit));
}

std::ostream& operator<<(std::ostream& out, const ConversionError& error) {
  // The default Translator is empty, so the stream always gets the English text.
  return out << ErrorText(error);
}

}  // namespace leaf
