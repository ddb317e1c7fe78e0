/*
 * Shows the help folder as a tree in a modal dialog. The constructor reads the folder with
 * readHelpTree, and fillTree turns its nodes recursively into items that carry kind, path and
 * description in item data roles. A change of the current item calls showNode, which fills the
 * folder, document and description fields and enables the show button only for documents. A double
 * click, the button and Return or Enter in the tree all lead to showDocument, which opens the
 * current document. Chapter icons switch between open and closed folders as items expand and
 * collapse, and the window's placement is kept in the settings file under "Hilfe".
 */
#include "help/ui/TF_Hilfe.h"

#include "app/ui/ManualPages.h"
#include "app/ui/WindowPlacement.h"
#include "help/HelpTexts.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tekvora::help {

namespace {

// A node's kind, path and description are stored in three user roles of column 0, so showNode and
// showDocument read everything from the item and need no link back to the HelpNode list.
constexpr int kKindRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kDescriptionRole = Qt::UserRole + 2;

// False for a null item as well as for chapters, so callers can pass currentItem() without
// checking it first.
bool isDocument(const QTreeWidgetItem *item)
{
    return item && item->data(0, kKindRole).toInt() == int(HelpNode::Kind::Document);
}

// The fields are read-only but get an explicitly white base colour; the object name is the one
// given by the caller.
QLineEdit *valueField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    field->setPalette(palette);
    return field;
}

// Uses the theme's folder icon when the theme has one, and otherwise the style's standard open or
// closed directory icon.
QIcon chapterIcon(const QStyle &style, bool open)
{
    return open ? QIcon::fromTheme(QStringLiteral("folder-open"), style.standardIcon(QStyle::SP_DirOpenIcon))
                : QIcon::fromTheme(QStringLiteral("folder"), style.standardIcon(QStyle::SP_DirClosedIcon));
}

// The suffix is compared case-insensitively and only after the last dot: "Index.HTM" counts as
// HTML, while "page.html.bak" has the suffix "bak" and does not.
bool isHtml(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

} // namespace

TF_Hilfe::TF_Hilfe(const QString &helpDir, const QString &settingsFile, QWidget *parent)
    : QDialog(parent),
      m_tree(new QTreeWidget(this)),
      m_folder(valueField(this, QStringLiteral("EditVerzeichnis"))),
      m_document(valueField(this, QStringLiteral("EditDokument"))),
      m_description(new QPlainTextEdit(this)),
      m_show(new QPushButton(texts::showDocument, this))
{
    setObjectName(QStringLiteral("TF_Hilfe"));
    setWindowTitle(texts::helpCaption);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setFont(QFont(QStringLiteral("Arial"), 13));
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The chosen node in white on a strong blue, also while the tree has no focus.
    QPalette palette = m_tree->palette();
    // Both the Active and Inactive groups are set, so the chosen node stays marked when focus
    // moves to the fields or the button.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(32, 32, 255));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    m_tree->setPalette(palette);
    // Lets eventFilter see Return and Enter before the tree handles them.
    m_tree->installEventFilter(this);
    m_description->setObjectName(QStringLiteral("MemoBeschreibung"));
    m_description->setReadOnly(true);
    m_description->setFont(QFont(QStringLiteral("Arial"), 13));
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_show->setObjectName(QStringLiteral("btnAnzeigen"));
    // Stays disabled until showNode reaches a document; with autoDefault off, the button never
    // becomes the dialog's default button.
    m_show->setEnabled(false);
    m_show->setAutoDefault(false);

    auto *values = new QFormLayout;
    values->addRow(texts::folderLabel, m_folder);
    values->addRow(texts::documentLabel, m_document);
    auto *layout = new QVBoxLayout(this);
    // Stretch 3 against the description's 1: extra height goes three parts to the tree and one to
    // the description.
    layout->addWidget(m_tree, 3);
    layout->addLayout(values);
    layout->addWidget(m_description, 1);
    layout->addWidget(m_show, 0, Qt::AlignRight);

    // The tree is filled before any signal is connected, so a current-item change during filling
    // calls nothing.
    fillTree(readHelpTree(helpDir), nullptr);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { showNode(item); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { showDocument(); });
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { item->setIcon(0, chapterIcon(*style(), true)); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { item->setIcon(0, chapterIcon(*style(), false)); });
    connect(m_show, &QPushButton::clicked, this, &TF_Hilfe::showDocument);
    // The size and the 100, 100 offset from the main window are only starting values;
    // keepPlacement then applies the placement kept under "Hilfe" in the settings file.
    resize(640, 600);
    app::placeAtMainWindow(*this, QPoint(100, 100));
    app::keepPlacement(*this, app::FormStorage(settingsFile, QStringLiteral("Hilfe")));
}

void TF_Hilfe::showHelp(const QString &helpDir, const QString &settingsFile, QWidget *parent)
{
    // The window lives on the stack; exec blocks until it is closed, and the window is destroyed
    // on return.
    TF_Hilfe window(helpDir, settingsFile, parent);
    window.exec();
}

void TF_Hilfe::fillTree(const QList<HelpNode> &nodes, QTreeWidgetItem *parent)
{
    for (const HelpNode &node : nodes) {
        // Top-level nodes go straight into the tree and children under their parent item; the
        // recursion at the end goes as deep as node.children does.
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.title);
        item->setData(0, kKindRole, int(node.kind));
        item->setData(0, kPathRole, node.path);
        item->setData(0, kDescriptionRole, node.description);
        // Documents are bold and blue with a file icon; chapters keep the tree's plain font and
        // start with the closed folder icon.
        QFont font = m_tree->font();
        const bool document = node.kind == HelpNode::Kind::Document;
        font.setBold(document);
        item->setFont(0, font);
        if (document)
            item->setForeground(0, QColor(Qt::blue));
        item->setIcon(0, document
                             ? QIcon::fromTheme(QStringLiteral("text-html"), style()->standardIcon(QStyle::SP_FileIcon))
                             : chapterIcon(*style(), false));
        fillTree(node.children, item);
    }
}

void TF_Hilfe::showNode(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Each description line ends in "\r". Dropping the last one before turning the rest into "\n"
    // avoids a trailing empty line, so "a\rb\r" shows as "a\nb".
    QString description = item->data(0, kDescriptionRole).toString();
    if (description.endsWith(u'\r'))
        description.chop(1);
    m_description->setPlainText(description.replace(u'\r', u'\n'));
    const QString path = item->data(0, kPathRole).toString();
    const bool document = isDocument(item);
    // For a document, "/h/Kap/x.html" shows folder "/h/Kap" and document "/h/Kap/x.html"; for a
    // chapter, the folder is its own path and the document field is empty.
    m_folder->setText(document ? QFileInfo(path).path() : path);
    m_document->setText(document ? path : QString());
    m_show->setEnabled(document);
}

void TF_Hilfe::showDocument()
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    // currentItem can be null or a chapter; in both cases nothing opens, but focus still goes back
    // to the tree.
    if (isDocument(item)) {
        const QString path = item->data(0, kPathRole).toString();
        // A missing document or one without a program for it is passed over quietly.
        if (isHtml(path) && QFileInfo(path).isFile())
            app::openManualPage(path, this);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    // Returns focus to the tree after a button click, so the keyboard keeps working there.
    m_tree->setFocus();
}

bool TF_Hilfe::eventFilter(QObject *watched, QEvent *event)
{
    // Return or Enter with no modifier opens the document; the keypad flag is masked out, so
    // keypad Enter also counts. The key is consumed, so neither the tree nor the dialog handles
    // it, while Shift+Return passes on.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            showDocument();
            return true;
        }
    }
    // Every other event goes to the base class unchanged.
    return QDialog::eventFilter(watched, event);
}

} // namespace tekvora::help
