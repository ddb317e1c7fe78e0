#pragma once

#include "masterdata/ui/MasterDataDialog.h"

#include <QHash>
#include <QImage>
#include <QSqlDatabase>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace tekvora::masterdata {

class FormattedFieldDisplay;

/// "Firmendaten": the company record, its address, bank account, base numbers, logo and the heading and
/// footer of the lists. Placed over the main window; its placement is kept in section "Firmen".
class TF_Firmen : public MasterDataDialog
{
    Q_OBJECT

public:
    TF_Firmen(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent = nullptr);
    ~TF_Firmen() override;

    /// "Bild laden" with the chosen file; false after a message, and the stored logo stays.
    bool loadLogo(const QString &path);
    /// "Bild löschen", after its question.
    void deleteLogo();
    /// "Info": the logo's size, or "Kein Bild geladen!".
    void showLogoInfo();
    /// The logo as shown, null without one.
    const QImage &logo() const { return m_logo; }
    enum class BankField { Name, Code };
    /// A bank chosen (or typed and left) in the "Bankname" or "BLZ" list: the other field follows.
    void chooseBank(const QString &text, BankField chosen);
    FormattedFieldDisplay &listHeading() const { return *m_heading; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBasicPage();
    QWidget *buildMiscPage();
    QLineEdit *boundEdit(const QString &field, const QString &name);
    QComboBox *bankList(const QString &field, const QString &name, const QStringList &items);
    /// `whenEmpty`: what an empty field shows, for a setting that is on until someone switches it off.
    QCheckBox *boundCheckBox(const QString &text, const QString &field, const QString &name, bool whenEmpty = false);
    void showRecord();
    void showLogo();
    void showLogoMenu(const QPoint &position);
    void chooseLogoFile();

    QSqlDatabase m_db;
    QTabWidget *m_pages = nullptr;
    QComboBox *m_bankName = nullptr;
    QComboBox *m_bankCode = nullptr;
    QLabel *m_logoView = nullptr;
    QImage m_logo;
    struct BoundCheck
    {
        QString field;
        bool whenEmpty = false;
    };
    QHash<QCheckBox *, BoundCheck> m_checkBoxes;
    std::unique_ptr<FormattedFieldDisplay> m_heading;
    std::unique_ptr<FormattedFieldDisplay> m_footer;
};

} // namespace tekvora::masterdata
