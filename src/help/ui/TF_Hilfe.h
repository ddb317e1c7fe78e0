#pragma once

#include "help/HelpTree.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tekvora::help {

/// "Tekvora Hilfesystem": the chapters and documents of the help folder as a tree; the chosen node's
/// folder, document and description below it, and "Anzeigen" to open a document with the desktop's
/// program for it (HTML pages in the program's own viewer when the desktop has none).
class TF_Hilfe : public QDialog
{
    Q_OBJECT

public:
    /// Opens at the main window's left + 100 and top + 100, then where `settingsFile` keeps it.
    TF_Hilfe(const QString &helpDir, const QString &settingsFile, QWidget *parent = nullptr);

    /// Creates the window and shows it modally.
    static void showHelp(const QString &helpDir, const QString &settingsFile, QWidget *parent);

    QTreeWidget *tree() const { return m_tree; }
    /// Opens the current node's document; chapters do nothing.
    void showDocument();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillTree(const QList<HelpNode> &nodes, QTreeWidgetItem *parent);
    void showNode(QTreeWidgetItem *item);

    QTreeWidget *m_tree;
    QLineEdit *m_folder;
    QLineEdit *m_document;
    QPlainTextEdit *m_description;
    QPushButton *m_show;
};

} // namespace tekvora::help
