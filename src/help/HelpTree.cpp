/*
 * Builds the help tree from a folder. A subfolder becomes a chapter when a same-named .txt beside
 * it has a "TITLE:" line, and its children are read from that subfolder. A .txt with an "FNAME:"
 * line becomes a document pointing at the named file, relative to its folder. A chapter's own .txt
 * is also listed as a file, so it becomes a document as well only if it has an "FNAME:" line.
 * TreeReader remembers canonical folder paths and stops below kMaxDepth, so links that loop back
 * are read once, and readHelpTree then sorts every level by title.
 */
#include "help/HelpTree.h"

#include "app/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace tekvora::help {

namespace {

// The root is read at depth 0, so folders up to depth 32 are included.
constexpr int kMaxDepth = 32;

/// What a description file says: its title, the named file and the other lines.
struct Description
{
    std::optional<QString> title;
    std::optional<QString> fileName;
    QString text;
};

std::optional<Description> readDescription(const QString &path)
{
    QFile file(path);
    // An oversized file is treated like an unreadable one.
    if (file.size() > kMaxDescriptionBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Description description;
    const QString content = app::decodeText(file.readAll());
    QStringList lines = content.split(u'\n');
    // Without this, a trailing newline would leave an empty last element and add a stray "\r" to
    // the text.
    if (content.endsWith(u'\n'))
        lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // The prefixes are case-sensitive, and mid(6) keeps everything after the colon, leading
        // blanks included.
        if (line.startsWith(QLatin1String("TITLE:")))
            description.title = line.mid(6);
        else if (line.startsWith(QLatin1String("FNAME:")))
            description.fileName = line.mid(6);
        else
            description.text += line + u'\r';
    }
    return description;
}

/// The chapter file of a subfolder: its name + ".txt" beside it, in any letter case.
QString chapterFile(const QDir &parent, const QString &folderName)
{
    const QString exact = folderName + QStringLiteral(".txt");
    if (parent.exists(exact))
        return parent.filePath(exact);
    // No CaseSensitive flag is given, so the name filter matches in any letter case; the first
    // match by caseless name order is taken.
    const QStringList found = parent.entryList({exact}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    return found.isEmpty() ? QString() : parent.filePath(found.first());
}

void sortByTitle(QList<HelpNode> &nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(), [](const HelpNode &a, const HelpNode &b) {
        // Titles are compared without case first, and case only breaks ties. The stable sort keeps
        // names that are fully equal in folder order.
        const int caseless = a.title.compare(b.title, Qt::CaseInsensitive);
        return caseless != 0 ? caseless < 0 : a.title < b.title;
    });
    for (HelpNode &node : nodes)
        sortByTitle(node.children);
}

class TreeReader
{
public:
    QList<HelpNode> read(const QString &folder, int depth)
    {
        const QFileInfo info(folder);
        const QString canonical = info.canonicalFilePath();
        // An empty canonical path means the folder does not exist.
        if (canonical.isEmpty() || depth > kMaxDepth || m_visited.contains(canonical))
            return {};
        m_visited.insert(canonical);
        const QDir dir(folder);
        QList<HelpNode> nodes;
        const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (entry.isDir())
                addChapter(dir, entry, depth, nodes);
            else if (entry.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
                addDocument(dir, entry, nodes);
        }
        return nodes;
    }

private:
    void addChapter(const QDir &dir, const QFileInfo &folder, int depth, QList<HelpNode> &nodes)
    {
        // Folders whose names start with a dot are skipped with all their contents.
        if (folder.fileName().startsWith(u'.'))
            return;
        const QString file = chapterFile(dir, folder.fileName());
        const std::optional<Description> description = file.isEmpty() ? std::nullopt : readDescription(file);
        // A folder without a readable description or without a title is left out, together with
        // its whole subtree.
        if (!description || !description->title)
            return;
        nodes.append({HelpNode::Kind::Chapter, *description->title, folder.filePath(), description->text,
                      read(folder.filePath(), depth + 1)});
    }

    static void addDocument(const QDir &dir, const QFileInfo &file, QList<HelpNode> &nodes)
    {
        const std::optional<Description> description = readDescription(file.filePath());
        if (!description || !description->fileName)
            return;
        nodes.append({HelpNode::Kind::Document,
                      description->title.value_or(QString()),
                      QDir::cleanPath(dir.filePath(*description->fileName)),
                      description->text,
                      {}});
    }

    QSet<QString> m_visited;
};

} // namespace

QList<HelpNode> readHelpTree(const QString &helpDir)
{
    QList<HelpNode> nodes = TreeReader().read(helpDir, 0);
    sortByTitle(nodes);
    return nodes;
}

} // namespace tekvora::help
