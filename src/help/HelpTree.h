#pragma once

#include <QList>
#include <QString>

namespace tekvora::help {

/// A chapter (a subfolder of the help folder with its chapter file) or a document (a description file
/// naming the document's file).
struct HelpNode
{
    enum class Kind { Chapter, Document };

    Kind kind = Kind::Document;
    QString title;
    /// A chapter's folder, a document's file, full paths.
    QString path;
    /// The description's lines, each followed by "\r".
    QString description;
    QList<HelpNode> children;
};

/// Description files larger than this are no help text (a damaged or foreign file) and are left out.
inline constexpr qint64 kMaxDescriptionBytes = 1024 * 1024;

/// The chapters and documents of the help folder, every level sorted by title. A subfolder counts when
/// the file of its name + ".txt" beside it has a "TITLE:" line; other subfolders, folders beginning with
/// ".", folders seen before (loops of links) and description files that cannot be read are left out.
/// A missing folder gives an empty tree.
QList<HelpNode> readHelpTree(const QString &helpDir);

} // namespace tekvora::help
