// SPDX-License-Identifier: BSD-3-Clause
// Our own declarations of the PDFium C functions this project calls, with
// their documented signatures. The library ships without headers; nothing
// outside core/pdf (and the tests' fixture builder) includes this file.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// Opaque handles. Each points at its own incomplete struct, so the compiler rejects passing one
// kind of handle where another is expected. The library owns what they point at.
typedef struct fpdf_document_t__* FPDF_DOCUMENT;
typedef struct fpdf_page_t__* FPDF_PAGE;
typedef struct fpdf_textpage_t__* FPDF_TEXTPAGE;
typedef struct fpdf_pageobject_t__* FPDF_PAGEOBJECT;
typedef struct fpdf_bitmap_t__* FPDF_BITMAP;
typedef struct fpdf_font_t__* FPDF_FONT;
typedef struct fpdf_pathsegment_t* FPDF_PATHSEGMENT;
typedef struct fpdf_clippath_t__* FPDF_CLIPPATH;
typedef struct fpdf_bookmark_t__* FPDF_BOOKMARK;
typedef struct fpdf_dest_t__* FPDF_DEST;
typedef struct fpdf_action_t__* FPDF_ACTION;
typedef struct fpdf_link_t__* FPDF_LINK;
typedef struct fpdf_annotation_t__* FPDF_ANNOTATION;
typedef struct fpdf_form_handle_t__* FPDF_FORMHANDLE;
typedef struct fpdf_structtree_t__* FPDF_STRUCTTREE;
typedef struct fpdf_structelement_t__* FPDF_STRUCTELEMENT;
typedef struct fpdf_pageobjectmark_t__* FPDF_PAGEOBJECTMARK;

// FPDF_BOOL is nonzero for true. FPDF_DWORD keeps unsigned long's width, which is 32 bits on
// Windows and 64 on most other 64-bit systems.
typedef int FPDF_BOOL;
typedef unsigned long FPDF_DWORD;
typedef const char* FPDF_BYTESTRING;
// Zero-terminated UTF-16LE code units, as FPDFText_SetText takes them.
typedef const unsigned short* FPDF_WIDESTRING;

// The field order must match the library's struct exactly. `version` tells the library how many of
// the fields to read, so the later fields may stay zero.
typedef struct FPDF_LIBRARY_CONFIG_ {
  int version;
  // A null-terminated list of font folders. Null keeps the library's default font search.
  const char** m_pUserFontPaths;
  void* m_pIsolate;
  unsigned int m_v8EmbedderSlot;
  void* m_pPlatform;      // version 3 and later only
  int m_RendererType;     // version 4 and later only
} FPDF_LIBRARY_CONFIG;

// The file length is unsigned long, 32 bits on Windows, which is where kLargestPdfBytes comes
// from. m_GetBlock gets m_Param, a position and a size. It must fill exactly `size` bytes and
// return nonzero, or return 0 on failure. PDFium calls it at any time while the document is open,
// so the record and m_Param must outlive the document.
typedef struct {
  unsigned long m_FileLen;
  int (*m_GetBlock)(void* param, unsigned long position, unsigned char* pBuf,
                    unsigned long size);
  void* m_Param;
} FPDF_FILEACCESS;

// Page coordinates, with y growing upward, so an upright box has top above bottom. Note that the
// field order differs from FPDFPageObj_GetBounds's argument order (left, bottom, right, top).
typedef struct FS_RECTF_ {
  float left;
  float top;
  float right;
  float bottom;
} FS_RECTF;

// Maps (x, y) to (a*x + c*y + e, b*x + d*y + f). For example, a=0, b=1, c=-1, d=0 turns (1, 0)
// into (0, 1): a quarter turn counterclockwise.
typedef struct FS_MATRIX_ {
  float a;
  float b;
  float c;
  float d;
  float e;
  float f;
} FS_MATRIX;

// The four corners of one quadrilateral that a link covers. A link may have several;
// FPDFLink_CountQuadPoints tells how many.
typedef struct FS_QUADPOINTSF_ {
  float x1;
  float y1;
  float x2;
  float y2;
  float x3;
  float y3;
  float x4;
  float y4;
} FS_QUADPOINTSF;

// WriteBlock receives the struct itself, so a writer can place it first in a larger struct to
// reach its own state. Returning nonzero means the bytes were taken.
typedef struct FPDF_FILEWRITE_ {
  int version;
  int (*WriteBlock)(struct FPDF_FILEWRITE_* pThis, const void* pData,
                    unsigned long size);
} FPDF_FILEWRITE;

// Library and documents.
void FPDF_InitLibraryWithConfig(const FPDF_LIBRARY_CONFIG* config);
// Ends all library use. Every document, page and bitmap should be gone before this runs.
void FPDF_DestroyLibrary();
// A null password means none. On a null result, FPDF_GetLastError tells why. pFileAccess must stay
// valid and unmoved until the document is closed.
FPDF_DOCUMENT FPDF_LoadCustomDocument(FPDF_FILEACCESS* pFileAccess,
                                      FPDF_BYTESTRING password);
// Meaningful only right after a failed load. pdf_document.cpp maps its numbers to LoadOutcome.
unsigned long FPDF_GetLastError();
void FPDF_CloseDocument(FPDF_DOCUMENT document);
// Zero or less means no pages.
int FPDF_GetPageCount(FPDF_DOCUMENT document);
// UTF-16LE with a two-byte terminator; the result is the number of bytes needed. Call it once with
// a null buffer to size the buffer, then again to fill it. A title "Hi" needs 6 bytes, and a
// result of 2 means the title is empty.
unsigned long FPDF_GetMetaText(FPDF_DOCUMENT document, FPDF_BYTESTRING tag,
                               void* buffer, unsigned long buflen);
// The catalogue's /Lang as UTF-16LE with its terminator; the bytes it needs.
unsigned long FPDFCatalog_GetLanguage(FPDF_DOCUMENT document, void* buffer, unsigned long buflen);

// Pages.
FPDF_PAGE FPDF_LoadPage(FPDF_DOCUMENT document, int page_index);
// Called once for each FPDF_LoadPage result; ScopedPage does this.
void FPDF_ClosePage(FPDF_PAGE page);
// Sizes are in points, 1/72 inch.
float FPDF_GetPageWidthF(FPDF_PAGE page);
float FPDF_GetPageHeightF(FPDF_PAGE page);
// Quarter turns clockwise: 0 to 3 stand for 0, 90, 180 and 270 degrees.
int FPDFPage_GetRotation(FPDF_PAGE page);
// The intersection of the page's media box and crop box.
FPDF_BOOL FPDF_GetPageBoundingBox(FPDF_PAGE page, FS_RECTF* rect);

// Text.
FPDF_TEXTPAGE FPDFText_LoadPage(FPDF_PAGE page);
void FPDFText_ClosePage(FPDF_TEXTPAGE text_page);
// Counts the characters PDFium inserted as well as those drawn, or -1 on error.
int FPDFText_CountChars(FPDF_TEXTPAGE text_page);
unsigned int FPDFText_GetUnicode(FPDF_TEXTPAGE text_page, int index);
// 1 when PDFium inserted the character (a space or line break with no glyph in the content), 0
// when it was drawn, -1 on error.
int FPDFText_IsGenerated(FPDF_TEXTPAGE text_page, int index);
// 1 when the character's font gives no Unicode for its code (the text page
// then hands out the code itself), 0 when it does, -1 on error.
int FPDFText_HasUnicodeMapError(FPDF_TEXTPAGE text_page, int index);
// The glyph's origin on its baseline, in page coordinates.
FPDF_BOOL FPDFText_GetCharOrigin(FPDF_TEXTPAGE text_page, int index, double* x,
                                 double* y);
// A box sized from the font rather than the glyph's ink, so the characters of one line share a
// height.
FPDF_BOOL FPDFText_GetLooseCharBox(FPDF_TEXTPAGE text_page, int index,
                                   FS_RECTF* rect);
// In points.
double FPDFText_GetFontSize(FPDF_TEXTPAGE text_page, int index);
// Writes the font name and returns the bytes it needs, terminator included. `flags`, when given,
// receives the font descriptor's flags.
unsigned long FPDFText_GetFontInfo(FPDF_TEXTPAGE text_page, int index,
                                   void* buffer, unsigned long buflen,
                                   int* flags);
// Returns -1 when the weight cannot be read.
int FPDFText_GetFontWeight(FPDF_TEXTPAGE text_page, int index);
// Each channel runs from 0 to 255.
FPDF_BOOL FPDFText_GetFillColor(FPDF_TEXTPAGE text_page, int index,
                                unsigned int* R, unsigned int* G,
                                unsigned int* B, unsigned int* A);
// The character's transform. Nonzero b or c means rotated or slanted text; for a quarter turn, a =
// d = 0.
FPDF_BOOL FPDFText_GetMatrix(FPDF_TEXTPAGE text_page, int index,
                             FS_MATRIX* matrix);
// The page object that drew the character. Its font, render mode and marks are read through it.
FPDF_PAGEOBJECT FPDFText_GetTextObject(FPDF_TEXTPAGE text_page, int index);

// Fonts of text objects (owned by the object; never closed by the caller).
FPDF_FONT FPDFTextObj_GetFont(FPDF_PAGEOBJECT text);
// How a text object's glyphs are drawn: the text render mode (Tr), 0 to 7;
// -1 (FPDF_TEXTRENDERMODE_UNKNOWN) when the object is no text object.
int FPDFTextObj_GetTextRenderMode(FPDF_PAGEOBJECT text);
// Returns the bytes needed, terminator included, and writes nothing when the buffer is too small.
size_t FPDFFont_GetFamilyName(FPDF_FONT font, char* buffer, size_t length);
// 1 when embedded, 0 when not, -1 on error.
int FPDFFont_GetIsEmbedded(FPDF_FONT font);

// Outline, destinations and actions.
FPDF_BOOKMARK FPDFBookmark_GetFirstChild(FPDF_DOCUMENT document,
                                         FPDF_BOOKMARK bookmark);
// Null after the last sibling. A tree walk starts from FPDFBookmark_GetFirstChild with a null
// bookmark, which gives the top level.
FPDF_BOOKMARK FPDFBookmark_GetNextSibling(FPDF_DOCUMENT document,
                                          FPDF_BOOKMARK bookmark);
// UTF-16LE with terminator; the result is the bytes needed, used in the same size-then-fill way.
unsigned long FPDFBookmark_GetTitle(FPDF_BOOKMARK bookmark, void* buffer,
                                    unsigned long buflen);
// Null when the bookmark leads through an action instead.
FPDF_DEST FPDFBookmark_GetDest(FPDF_DOCUMENT document, FPDF_BOOKMARK bookmark);
FPDF_ACTION FPDFBookmark_GetAction(FPDF_BOOKMARK bookmark);
// One of the kAction constants below.
unsigned long FPDFAction_GetType(FPDF_ACTION action);
FPDF_DEST FPDFAction_GetDest(FPDF_DOCUMENT document, FPDF_ACTION action);
// A byte string; the result counts its terminator.
unsigned long FPDFAction_GetURIPath(FPDF_DOCUMENT document, FPDF_ACTION action,
                                    void* buffer, unsigned long buflen);
unsigned long FPDFAction_GetFilePath(FPDF_ACTION action, void* buffer,
                                     unsigned long buflen);
// Zero-based, or -1 when the destination names no page.
int FPDFDest_GetDestPageIndex(FPDF_DOCUMENT document, FPDF_DEST dest);
// Returns a view kind (see kViewFitH and the others below) and fills up to four parameters, with
// their count in pNumParams.
unsigned long FPDFDest_GetView(FPDF_DEST dest, unsigned long* pNumParams,
                               float* pParams);
// Each has* flag says whether the matching value is given by the destination.
FPDF_BOOL FPDFDest_GetLocationInPage(FPDF_DEST dest, FPDF_BOOL* hasXVal,
                                     FPDF_BOOL* hasYVal, FPDF_BOOL* hasZoomVal,
                                     float* x, float* y, float* zoom);

// Link annotations.
FPDF_BOOL FPDFLink_Enumerate(FPDF_PAGE page, int* start_pos,
                             FPDF_LINK* link_annot);
FPDF_DEST FPDFLink_GetDest(FPDF_DOCUMENT document, FPDF_LINK link);
FPDF_ACTION FPDFLink_GetAction(FPDF_LINK link);
FPDF_BOOL FPDFLink_GetAnnotRect(FPDF_LINK link_annot, FS_RECTF* rect);
// Zero when the link has only its rectangle.
int FPDFLink_CountQuadPoints(FPDF_LINK link_annot);
// quad_index runs from 0 to the count minus one.
FPDF_BOOL FPDFLink_GetQuadPoints(FPDF_LINK link_annot, int quad_index,
                                 FS_QUADPOINTSF* quad_points);

// Interactive forms. The fill-in information is declared only as far as
// its version field: the rest stays zero (no callbacks), with room to spare
// for the callbacks of later versions that the library may look at.
typedef struct FPDF_FORMFILLINFO_ {
  // Must be kFormFillInfoVersion. The zeroed callback slots give the library null pointers in
  // place of callbacks.
  int version;
  void* callbacks[64];
} FPDF_FORMFILLINFO;
// Returns the handle that the FPDFAnnot_GetFormField* calls need. It is ended with
// FPDFDOC_ExitFormFillEnvironment before the document closes.
FPDF_FORMHANDLE FPDFDOC_InitFormFillEnvironment(FPDF_DOCUMENT document,
                                                FPDF_FORMFILLINFO* formInfo);
void FPDFDOC_ExitFormFillEnvironment(FPDF_FORMHANDLE hHandle);
int FPDFPage_GetAnnotCount(FPDF_PAGE page);
// Each annotation taken here is released with FPDFPage_CloseAnnot.
FPDF_ANNOTATION FPDFPage_GetAnnot(FPDF_PAGE page, int index);
void FPDFPage_CloseAnnot(FPDF_ANNOTATION annot);
// kAnnotWidget marks form fields.
int FPDFAnnot_GetSubtype(FPDF_ANNOTATION annot);
// A bit set; kAnnotFlagHidden is one bit of it.
int FPDFAnnot_GetFlags(FPDF_ANNOTATION annot);
FPDF_BOOL FPDFAnnot_GetRect(FPDF_ANNOTATION annot, FS_RECTF* rect);
// One of the kFormField constants, or -1 when the annotation is no field.
int FPDFAnnot_GetFormFieldType(FPDF_FORMHANDLE hHandle, FPDF_ANNOTATION annot);
int FPDFAnnot_GetFormFieldFlags(FPDF_FORMHANDLE hHandle, FPDF_ANNOTATION annot);
// The buffer holds UTF-16 units but buflen and the result are in bytes, terminator included. The
// same holds for the value, export value, string value and option label calls below.
unsigned long FPDFAnnot_GetFormFieldName(FPDF_FORMHANDLE hHandle, FPDF_ANNOTATION annot,
                                         unsigned short* buffer, unsigned long buflen);
unsigned long FPDFAnnot_GetFormFieldValue(FPDF_FORMHANDLE hHandle, FPDF_ANNOTATION annot,
                                          unsigned short* buffer, unsigned long buflen);
unsigned long FPDFAnnot_GetFormFieldExportValue(FPDF_FORMHANDLE hHandle, FPDF_ANNOTATION annot,
                                                unsigned short* buffer, unsigned long buflen);
// `key` names an entry of the annotation's dictionary.
unsigned long FPDFAnnot_GetStringValue(FPDF_ANNOTATION annot, FPDF_BYTESTRING key,
                                       unsigned short* buffer, unsigned long buflen);
FPDF_BOOL FPDFAnnot_IsChecked(FPDF_FORMHANDLE hHandle, FPDF_ANNOTATION annot);
// -1 for fields that are not choice fields.
int FPDFAnnot_GetOptionCount(FPDF_FORMHANDLE hHandle, FPDF_ANNOTATION annot);
unsigned long FPDFAnnot_GetOptionLabel(FPDF_FORMHANDLE hHandle, FPDF_ANNOTATION annot,
                                       int index, unsigned short* buffer,
                                       unsigned long buflen);
FPDF_BOOL FPDFAnnot_IsOptionSelected(FPDF_FORMHANDLE handle, FPDF_ANNOTATION annot,
                                     int index);
FPDF_BOOL FPDFAnnot_GetFontSize(FPDF_FORMHANDLE hHandle, FPDF_ANNOTATION annot,
                                float* value);

// Tagged content: the structure tree and the marks of page objects.
FPDF_STRUCTTREE FPDF_StructTree_GetForPage(FPDF_PAGE page);
void FPDF_StructTree_Close(FPDF_STRUCTTREE struct_tree);
int FPDF_StructTree_CountChildren(FPDF_STRUCTTREE struct_tree);
FPDF_STRUCTELEMENT FPDF_StructTree_GetChildAtIndex(FPDF_STRUCTTREE struct_tree,
                                                   int index);
// The element's type as UTF-16LE, for example "P"; the result is the bytes needed.
unsigned long FPDF_StructElement_GetType(FPDF_STRUCTELEMENT struct_element,
                                         void* buffer, unsigned long buflen);
int FPDF_StructElement_CountChildren(FPDF_STRUCTELEMENT struct_element);
FPDF_STRUCTELEMENT FPDF_StructElement_GetChildAtIndex(
    FPDF_STRUCTELEMENT struct_element, int index);
// Marked-content IDs tie an element to page objects carrying the same ID
// (FPDFPageObj_GetMarkedContentID).
int FPDF_StructElement_GetMarkedContentIdCount(FPDF_STRUCTELEMENT struct_element);
int FPDF_StructElement_GetMarkedContentIdAtIndex(FPDF_STRUCTELEMENT struct_element,
                                                 int index);
FPDF_PAGEOBJECT FPDFText_GetTextObject(FPDF_TEXTPAGE text_page, int index);
// -1 when the object has no marked-content ID.
int FPDFPageObj_GetMarkedContentID(FPDF_PAGEOBJECT page_object);
int FPDFPageObj_CountMarks(FPDF_PAGEOBJECT page_object);
FPDF_PAGEOBJECTMARK FPDFPageObj_GetMark(FPDF_PAGEOBJECT page_object,
                                        unsigned long index);
// out_buflen receives the bytes the name needs, so a call with a null buffer sizes it.
FPDF_BOOL FPDFPageObjMark_GetName(FPDF_PAGEOBJECTMARK mark, void* buffer,
                                  unsigned long buflen,
                                  unsigned long* out_buflen);
int FPDFPageObjMark_CountParams(FPDF_PAGEOBJECTMARK mark);
FPDF_BOOL FPDFPageObjMark_GetParamKey(FPDF_PAGEOBJECTMARK mark,
                                      unsigned long index, void* buffer,
                                      unsigned long buflen,
                                      unsigned long* out_buflen);
FPDF_BOOL FPDFPageObjMark_GetParamStringValue(FPDF_PAGEOBJECTMARK mark,
                                              FPDF_BYTESTRING key, void* buffer,
                                              unsigned long buflen,
                                              unsigned long* out_buflen);

// Page objects and images.
int FPDFPage_CountObjects(FPDF_PAGE page);
FPDF_PAGEOBJECT FPDFPage_GetObject(FPDF_PAGE page, int index);
// One of the kPageObj constants below.
int FPDFPageObj_GetType(FPDF_PAGEOBJECT page_object);
// The arguments go left, bottom, right, top, unlike FS_RECTF's order.
FPDF_BOOL FPDFPageObj_GetBounds(FPDF_PAGEOBJECT page_object, float* left,
                                float* bottom, float* right, float* top);
FPDF_BOOL FPDFPageObj_GetMatrix(FPDF_PAGEOBJECT page_object, FS_MATRIX* matrix);
FPDF_BOOL FPDFPageObj_SetMatrix(FPDF_PAGEOBJECT page_object,
                                const FS_MATRIX* matrix);
// The image's own pixel size, whatever size it is drawn at.
FPDF_BOOL FPDFImageObj_GetImagePixelSize(FPDF_PAGEOBJECT image_object,
                                         unsigned int* width,
                                         unsigned int* height);
// The image's own pixels, decoded; null when they cannot be.
FPDF_BITMAP FPDFImageObj_GetBitmap(FPDF_PAGEOBJECT image_object);
// The image as drawn, with its masks and transform applied. The caller destroys the bitmap.
FPDF_BITMAP FPDFImageObj_GetRenderedBitmap(FPDF_DOCUMENT document,
                                           FPDF_PAGE page,
                                           FPDF_PAGEOBJECT image_object);

// Form objects, paths and clipping.
int FPDFFormObj_CountObjects(FPDF_PAGEOBJECT form_object);
FPDF_PAGEOBJECT FPDFFormObj_GetObject(FPDF_PAGEOBJECT form_object,
                                      unsigned long index);
int FPDFPath_CountSegments(FPDF_PAGEOBJECT path);
FPDF_PATHSEGMENT FPDFPath_GetPathSegment(FPDF_PAGEOBJECT path, int index);
// Each Bezier control point is a segment of its own, so one curve is three consecutive
// kSegmentBezierTo segments.
FPDF_BOOL FPDFPathSegment_GetPoint(FPDF_PATHSEGMENT segment, float* x,
                                   float* y);
int FPDFPathSegment_GetType(FPDF_PATHSEGMENT segment);
// True when the segment closes its subpath.
FPDF_BOOL FPDFPathSegment_GetClose(FPDF_PATHSEGMENT segment);
// fillmode gets 0 (none), 1 (even-odd) or 2 (winding); stroke is nonzero when the path is stroked.
FPDF_BOOL FPDFPath_GetDrawMode(FPDF_PAGEOBJECT path, int* fillmode,
                               FPDF_BOOL* stroke);
FPDF_BOOL FPDFPageObj_GetStrokeWidth(FPDF_PAGEOBJECT page_object,
                                     float* width);
FPDF_BOOL FPDFPageObj_GetStrokeColor(FPDF_PAGEOBJECT page_object,
                                     unsigned int* R, unsigned int* G,
                                     unsigned int* B, unsigned int* A);
FPDF_BOOL FPDFPageObj_GetFillColor(FPDF_PAGEOBJECT page_object,
                                   unsigned int* R, unsigned int* G,
                                   unsigned int* B, unsigned int* A);
// Null when the object is not clipped. The clip path belongs to the object.
FPDF_CLIPPATH FPDFPageObj_GetClipPath(FPDF_PAGEOBJECT page_object);
int FPDFClipPath_CountPaths(FPDF_CLIPPATH clip_path);
int FPDFClipPath_CountPathSegments(FPDF_CLIPPATH clip_path, int path_index);
FPDF_PATHSEGMENT FPDFClipPath_GetPathSegment(FPDF_CLIPPATH clip_path,
                                             int path_index,
                                             int segment_index);

// Bitmaps and rendering.
FPDF_BITMAP FPDFBitmap_Create(int width, int height, int alpha);
// `format` takes a kBitmap constant. A null first_scan lets PDFium allocate the pixels. stride is
// bytes per row.
FPDF_BITMAP FPDFBitmap_CreateEx(int width, int height, int format,
                                void* first_scan, int stride);
// color is 0xAARRGGBB.
FPDF_BOOL FPDFBitmap_FillRect(FPDF_BITMAP bitmap, int left, int top, int width,
                              int height, FPDF_DWORD color);
// rotate counts quarter turns clockwise. flags may include kRenderAnnotations.
void FPDF_RenderPageBitmap(FPDF_BITMAP bitmap, FPDF_PAGE page, int start_x,
                           int start_y, int size_x, int size_y, int rotate,
                           int flags);
// The matrix maps page coordinates to bitmap pixels. clipping is given in bitmap pixels.
void FPDF_RenderPageBitmapWithMatrix(FPDF_BITMAP bitmap, FPDF_PAGE page,
                                     const FS_MATRIX* matrix,
                                     const FS_RECTF* clipping, int flags);
int FPDFBitmap_GetWidth(FPDF_BITMAP bitmap);
int FPDFBitmap_GetHeight(FPDF_BITMAP bitmap);
// Bytes from one row to the next. It can exceed width times bytes per pixel, so rows are walked by
// stride.
int FPDFBitmap_GetStride(FPDF_BITMAP bitmap);
int FPDFBitmap_GetFormat(FPDF_BITMAP bitmap);
void* FPDFBitmap_GetBuffer(FPDF_BITMAP bitmap);
void FPDFBitmap_Destroy(FPDF_BITMAP bitmap);

// Editing and saving: used by the tests to build fixture PDFs.
FPDF_DOCUMENT FPDF_CreateNewDocument();
// Width and height in points.
FPDF_PAGE FPDFPage_New(FPDF_DOCUMENT document, int page_index, double width,
                       double height);
// The page takes ownership of the object.
void FPDFPage_InsertObject(FPDF_PAGE page, FPDF_PAGEOBJECT page_object);
// Writes the inserted objects into the page's content. Without it, a saved copy lacks them.
FPDF_BOOL FPDFPage_GenerateContent(FPDF_PAGE page);
FPDF_PAGEOBJECT FPDFPageObj_NewTextObj(FPDF_DOCUMENT document,
                                       FPDF_BYTESTRING font, float font_size);
FPDF_PAGEOBJECT FPDFPageObj_CreateTextObj(FPDF_DOCUMENT document,
                                          FPDF_FONT font, float font_size);
FPDF_FONT FPDFText_LoadStandardFont(FPDF_DOCUMENT document,
                                    FPDF_BYTESTRING font);
void FPDFFont_Close(FPDF_FONT font);
// Takes zero-terminated UTF-16LE (FPDF_WIDESTRING).
FPDF_BOOL FPDFText_SetText(FPDF_PAGEOBJECT text_object, FPDF_WIDESTRING text);
// Multiplies the object's current matrix by this one; the arguments are ordered like FS_MATRIX's
// fields.
void FPDFPageObj_Transform(FPDF_PAGEOBJECT page_object, double a, double b,
                           double c, double d, double e, double f);
FPDF_BOOL FPDFPageObj_SetFillColor(FPDF_PAGEOBJECT page_object, unsigned int R,
                                   unsigned int G, unsigned int B,
                                   unsigned int A);
FPDF_PAGEOBJECT FPDFPageObj_CreateNewRect(float x, float y, float w, float h);
FPDF_PAGEOBJECT FPDFPageObj_CreateNewPath(float x, float y);
FPDF_BOOL FPDFPath_LineTo(FPDF_PAGEOBJECT path, float x, float y);
FPDF_BOOL FPDFPageObj_SetStrokeColor(FPDF_PAGEOBJECT page_object,
                                     unsigned int R, unsigned int G,
                                     unsigned int B, unsigned int A);
FPDF_BOOL FPDFPageObj_SetStrokeWidth(FPDF_PAGEOBJECT page_object, float width);
FPDF_BOOL FPDFPath_SetDrawMode(FPDF_PAGEOBJECT path, int fillmode,
                               FPDF_BOOL stroke);
FPDF_PAGEOBJECT FPDFPageObj_NewImageObj(FPDF_DOCUMENT document);
// pages may be null with count 0.
FPDF_BOOL FPDFImageObj_SetBitmap(FPDF_PAGE* pages, int count,
                                 FPDF_PAGEOBJECT image_object,
                                 FPDF_BITMAP bitmap);
FPDF_BOOL FPDF_SaveAsCopy(FPDF_DOCUMENT document, FPDF_FILEWRITE* pFileWrite,
                          FPDF_DWORD flags);

}  // extern "C"

namespace leaf {

// Page object types (FPDFPageObj_GetType).
constexpr int kPageObjText = 1;
constexpr int kPageObjPath = 2;
constexpr int kPageObjImage = 3;
constexpr int kPageObjShading = 4;
constexpr int kPageObjForm = 5;

// Path segment types (FPDFPathSegment_GetType).
constexpr int kSegmentLineTo = 0;
// A cubic curve appears as three segments of this type in a row.
constexpr int kSegmentBezierTo = 1;
constexpr int kSegmentMoveTo = 2;

// Fill modes (FPDFPath_GetDrawMode): 0 none, 1 even-odd, 2 winding.
constexpr int kFillModeNone = 0;

// PDFium's bitmap formats (FPDFBitmap_GetFormat, FPDFBitmap_CreateEx).
constexpr int kBitmapGray = 1;
// Bytes per pixel: kBitmapGray 1, kBitmapBgr 3, kBitmapBgrx and both BGRA formats 4. In
// kBitmapBgraPremultiplied, the colour channels are already scaled by alpha.
constexpr int kBitmapBgr = 2;
constexpr int kBitmapBgrx = 3;
constexpr int kBitmapBgra = 4;
constexpr int kBitmapBgraPremultiplied = 5;

// Action types (FPDFAction_GetType).
constexpr unsigned long kActionUnsupported = 0;
constexpr unsigned long kActionGoTo = 1;
constexpr unsigned long kActionRemoteGoTo = 2;
constexpr unsigned long kActionUri = 3;
constexpr unsigned long kActionLaunch = 4;
constexpr unsigned long kActionEmbeddedGoTo = 5;

// Destination views (FPDFDest_GetView) whose first or fourth parameter is
// the top of the view.
constexpr unsigned long kViewFitH = 3;
// Its parameters run left, bottom, right, top, so the top is the fourth. kViewFitH and kViewFitBH
// have the top as the first.
constexpr unsigned long kViewFitR = 5;
constexpr unsigned long kViewFitBH = 7;

// Annotation subtypes, flags and form field types (FPDFAnnot_GetSubtype,
// FPDFAnnot_GetFlags, FPDFAnnot_GetFormFieldType, FPDFAnnot_GetFormFieldFlags).
constexpr int kAnnotWidget = 20;
// The value is 2.
constexpr int kAnnotFlagHidden = 1 << 1;
constexpr int kFormFieldCheckBox = 2;
constexpr int kFormFieldRadioButton = 3;
constexpr int kFormFieldComboBox = 4;
constexpr int kFormFieldListBox = 5;
constexpr int kFormFieldText = 6;
// Marks a combo box whose text can be typed as well as chosen.
constexpr int kFormFlagChoiceEdit = 1 << 18;
constexpr int kFormFillInfoVersion = 1;

// FPDF_RenderPageBitmap flag: draw annotations.
constexpr int kRenderAnnotations = 0x01;

}  // namespace leaf
