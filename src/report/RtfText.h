#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace tekvora::report {

/// Replaces the document's content with formatted text in RTF: fonts, sizes, bold, italic,
/// underline, strike-out, colours, paragraph alignment and indents, paragraphs and line breaks,
/// "\'xx" (Windows-1252) and "\uN" characters; unknown groups and destinations are passed over.
/// Bytes that are not RTF become plain text (UTF-8, else Windows-1252). Fonts and sizes the RTF
/// leaves open come from the document's default font.
void rtfToDocument(const QByteArray &rtf, QTextDocument &document);

/// The document as RTF of the same subset, in 7-bit ASCII, readable by rtfToDocument and by
/// Windows word processors.
QByteArray documentToRtf(const QTextDocument &document);

/// A formatted memo field as the store holds it (RTF, or plain text in older records) into the document.
void memoToDocument(const QString &memo, QTextDocument &document);

/// The document as the store keeps a formatted memo field.
QString documentToMemo(const QTextDocument &document);

} // namespace tekvora::report
