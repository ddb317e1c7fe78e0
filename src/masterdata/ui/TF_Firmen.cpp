/*
 * Edits the single company record through a MasterDataDialog whose grid is hidden. Two tab pages
 * hold bound fields, bank name and code lists that fill each other in, a logo picture, settings
 * check boxes and read-only heading and footer texts. Line edits are bound to fields through the
 * editor. Check boxes are kept in m_checkBoxes and written through setFieldValue. showRecord
 * refreshes the check boxes, the logo and both formatted texts whenever the editor's current row
 * changes. A logo is read from a file, checked as a picture, stored with an immediate commit and
 * drawn scaled into its label. The pages must exist before the formatted displays look up their
 * widgets by object name.
 */
#include "masterdata/ui/TF_Firmen.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/InputFile.h"
#include "app/UserPrompt.h"
#include "app/ui/ManualPages.h"
#include "app/ui/RecordNavigator.h"
#include "db/Database.h"
#include "db/ui/SortGridView.h"
#include "masterdata/BankList.h"
#include "masterdata/EditorPrints.h"
#include "masterdata/MasterDataTexts.h"
#include "masterdata/ui/EditorPrintBar.h"
#include "masterdata/ui/FormattedFields.h"
#include "masterdata/ui/MasterEditor.h"
#include "records/RecordsTexts.h"
#include "report/CompanyLogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tekvora::masterdata {

namespace {

// These field names are used in several places: the logo bytes and their transparency flag, and
// the pair of bank fields that chooseBank keeps in step.
const QString kLogoField = QStringLiteral("F_Logo");
const QString kTransparentField = QStringLiteral("F_BitMapTransparent");
const QString kBankNameField = QStringLiteral("F_BankName");
const QString kBankCodeField = QStringLiteral("F_Blz");
/// The picture file for the logo: a BMP, PNG or JPEG the reports can draw, of a size a logo has.
app::Result<QByteArray> readLogoFile(const QString &path)
{
    // A read failure is passed on as it is. The bytes must then decode through the same
    // companyLogo call the display uses, here without transparency, or the file is refused with
    // its path in the message.
    const app::Result<QByteArray> bytes = app::readInputFile(path, {texts::logoFileNoun, report::kLargestLogoFile});
    if (!bytes)
        return bytes;
    if (report::companyLogo(bytes.value(), false).isNull())
        return app::failure(texts::logoNotAPicture.arg(path));
    return bytes;
}

QGroupBox *group(const QString &title, const QString &name, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// The placement is kept in section "Firmen", and the editor's grid has the single column
// F_NameIntern.
TF_Firmen::TF_Firmen(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt, QWidget *parent)
    : MasterDataDialog(std::move(db), dirs, QStringLiteral("Firmen"), app::PlacementKind::WithState, companyTable(),
                       {{QStringLiteral("F_NameIntern"), texts::internalNameLabel}}, prompt, parent),
      m_db(editor()->record().database())
{
    setObjectName(QStringLiteral("TF_Firmen"));
    setWindowTitle(texts::companyCaption);
    // The one record is shown in fields; its grid only holds the current row.
    editor()->grid()->hide();
    // Only row 0 of the company table is edited. Refresh returns to the same row.
    editor()->open();
    editor()->goToRow(0);

    auto *navigator = new app::RecordNavigator(app::RecordNavigator::Edit | app::RecordNavigator::Refresh, this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    auto *post = new QPushButton(texts::postButton, this);
    post->setObjectName(QStringLiteral("btnPost"));
    auto *cancel = new QPushButton(app::texts::cancelButton, this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // With auto-default off, Enter in a field presses neither button.
    for (QPushButton *button : {post, cancel})
        button->setAutoDefault(false);
    editor()->attachPostCancel(post, cancel);
    auto *top = new QHBoxLayout;
    top->addWidget(navigator);
    top->addWidget(post);
    top->addWidget(cancel);
    top->addStretch();
    top->addWidget(app::makeInfoButton(dirs.manualPage(QLatin1String(app::kManualPageCompany)), this));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildBasicPage(), texts::basicDataPage);
    m_pages->addTab(buildMiscPage(), texts::miscPage);
    m_pages->setTabToolTip(1, texts::miscTitle);
    // The group boxes and text edits are found by the object names that buildMiscPage gives them,
    // so these displays can only be made after both pages exist, and the names must stay the same
    // in both places.
    m_heading = std::make_unique<FormattedFieldDisplay>(*editor(), QStringLiteral("F_REListenKopf"),
                                                        *findChild<QGroupBox *>(QStringLiteral("GroupKopfzeile")),
                                                        *findChild<QTextEdit *>(QStringLiteral("RichEditKopf")), dirs);
    m_footer = std::make_unique<FormattedFieldDisplay>(*editor(), QStringLiteral("F_REBrieffussKA"),
                                                       *findChild<QGroupBox *>(QStringLiteral("GroupFusszeile")),
                                                       *findChild<QTextEdit *>(QStringLiteral("RichEditFuss")), dirs);

    // The print bar always offers forms of type 38000 with the company's print arguments.
    QVBoxLayout *right =
        makePrintBar(m_db, app::texts::previewButton,
                     {[] { return 38000; }, &companyPrintArguments, app::texts::printButton}, prompt, this);
    right->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_pages, 1);
    middle->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);

    // The navigator has only Edit and Refresh. Edit opens the first page and focuses Name 1.
    // Refresh first commits a pending edit and reloads and returns to row 0 only when that
    // succeeds, so an edit that cannot be stored is not reloaded away.
    connect(navigator, &app::RecordNavigator::clicked, this, [this](app::RecordNavigator::Button which) {
        if (which == app::RecordNavigator::Edit) {
            m_pages->setCurrentIndex(0);
            findChild<QLineEdit *>(QStringLiteral("DBEditName1"))->setFocus();
        } else if (editor()->commitEdit()) {
            editor()->refreshRows();
            editor()->goToRow(0);
        }
    });
    connect(editor(), &MasterEditor::currentChanged, this, &TF_Firmen::showRecord);
    // The logo is redrawn when the second page is shown, so it is scaled to the label's size as
    // laid out on that page.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            showLogo();
    });
    m_pages->setCurrentIndex(0);
    // This first call fills the check boxes, the logo and the two texts for row 0; the displays
    // already exist by then.
    showRecord();
    resize(760, 560);
    placeWindow();
}

TF_Firmen::~TF_Firmen() = default;

QLineEdit *TF_Firmen::boundEdit(const QString &field, const QString &name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    editor()->bindField(edit, field);
    return edit;
}

QComboBox *TF_Firmen::bankList(const QString &field, const QString &name, const QStringList &items)
{
    auto *list = new QComboBox(this);
    list->setObjectName(name);
    // The list is editable, but typed text is not added to the items. The bound field is the
    // combo's line edit, so the field holds whatever text shows.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(items);
    editor()->bindField(list->lineEdit(), field);
    // Both the combo and its line edit are filtered, because the focus-out can reach either of
    // them.
    list->installEventFilter(this);
    list->lineEdit()->installEventFilter(this);
    return list;
}

QCheckBox *TF_Firmen::boundCheckBox(const QString &text, const QString &field, const QString &name, bool whenEmpty)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(name);
    // The field and the empty default are kept for showRecord, which sets the box from the record.
    m_checkBoxes.insert(box, {field, whenEmpty});
    connect(box, &QCheckBox::clicked, this, [this, box, field](bool on) {
        // When the editor refuses the value, the box flips back so it keeps showing what the
        // record holds. The transparency box also redraws the logo at once.
        if (!editor()->setFieldValue(field, on))
            box->setChecked(!on);
        if (field == kTransparentField)
            showLogo();
    });
    return box;
}

QWidget *TF_Firmen::buildBasicPage()
{
    auto *page = new QWidget(this);
    QLineEdit *internalName = boundEdit(QStringLiteral("F_NameIntern"), QStringLiteral("DBEditNameIntern"));
    // The internal name, the editor's only grid column, can only be read here.
    internalName->setReadOnly(true);
    auto *names = new QFormLayout;
    names->addRow(texts::internalNameLabel, internalName);
    names->addRow(texts::name1Label, boundEdit(QStringLiteral("F_Name1"), QStringLiteral("DBEditName1")));
    names->addRow(texts::name2Label, boundEdit(QStringLiteral("F_Name2"), QStringLiteral("DBEditName2")));
    names->addRow(texts::name3Label, boundEdit(QStringLiteral("F_Name3"), QStringLiteral("DBEditName3")));
    names->addRow(texts::phoneLabel, boundEdit(QStringLiteral("F_Telefon1"), QStringLiteral("DBEditTelefon")));
    names->addRow(texts::mobileLabel, boundEdit(QStringLiteral("F_Handy"), QStringLiteral("DBEditHandy")));
    names->addRow(texts::faxLabel, boundEdit(QStringLiteral("F_Fax"), QStringLiteral("DBEditFax")));
    names->addRow(texts::emailLabel, boundEdit(QStringLiteral("F_Email"), QStringLiteral("DBEditEmail")));

    QGroupBox *address = group(texts::addressGroup, QStringLiteral("GroupAdresse"), page);
    auto *place = new QHBoxLayout;
    QLineEdit *postcode = boundEdit(QStringLiteral("F_Plz"), QStringLiteral("DBEditPlz"));
    postcode->setMaximumWidth(80);
    place->addWidget(postcode);
    place->addWidget(new QLabel(texts::cityLabel, page));
    place->addWidget(boundEdit(QStringLiteral("F_Ort"), QStringLiteral("DBEditOrt")), 1);
    auto *addressLayout = new QFormLayout(address);
    addressLayout->addRow(texts::streetLabel, boundEdit(QStringLiteral("F_Strasse"), QStringLiteral("DBEditStrasse")));
    addressLayout->addRow(texts::postcodeLabel, place);
    addressLayout->addRow(texts::internetLabel,
                          boundEdit(QStringLiteral("F_Internet"), QStringLiteral("DBEditInternet")));

    // The names keep the order readBanks returns; only the codes are sorted. The two lists
    // therefore do not line up by index, which is why chooseBank matches by text.
    QStringList bankNames;
    QStringList bankCodes;
    for (const Bank &bank : readBanks(m_db)) {
        bankNames << bank.name;
        bankCodes << bank.code;
    }
    // The codes are sorted as strings. Codes of equal length therefore come out in numeric order.
    bankCodes.sort();
    QGroupBox *account = group(texts::bankGroup, QStringLiteral("GroupBank"), page);
    m_bankName = bankList(kBankNameField, QStringLiteral("DBLookupComboBankName"), bankNames);
    m_bankCode = bankList(kBankCodeField, QStringLiteral("DBLookupComboBlz"), bankCodes);
    // activated fires only when the user picks an item, not when the record changes the shown
    // text.
    connect(m_bankName, &QComboBox::activated, this,
            [this](int index) { chooseBank(m_bankName->itemText(index), BankField::Name); });
    connect(m_bankCode, &QComboBox::activated, this,
            [this](int index) { chooseBank(m_bankCode->itemText(index), BankField::Code); });
    auto *accountLayout = new QFormLayout(account);
    accountLayout->addRow(texts::bankNameLabel, m_bankName);
    accountLayout->addRow(texts::bankCodeLabel, m_bankCode);
    accountLayout->addRow(texts::accountLabel, boundEdit(QStringLiteral("F_KontoNr"), QStringLiteral("DBEditKonto")));

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(names);
    layout->addWidget(address);
    layout->addWidget(account);
    layout->addStretch();
    return page;
}

QWidget *TF_Firmen::buildMiscPage()
{
    auto *page = new QWidget(this);
    QGroupBox *numbers = group(texts::baseNumbersGroup, QStringLiteral("GroupBasisNummern"), page);
    auto *numbersLayout = new QFormLayout(numbers);
    numbersLayout->addRow(texts::activitiesCaption,
                          boundEdit(QStringLiteral("F_MinNrTaetig"), QStringLiteral("DBEditMinTaetig")));
    numbersLayout->addRow(texts::staffLabel,
                          boundEdit(QStringLiteral("F_MinNrPersonal"), QStringLiteral("DBEditMinPersonal")));
    numbersLayout->addRow(texts::sitesCaption,
                          boundEdit(QStringLiteral("F_MinNrObjekt"), QStringLiteral("DBEditMinObjekt")));

    QGroupBox *logoGroup = group(texts::logoGroup, QStringLiteral("GroupLogo"), page);
    m_logoView = new QLabel(logoGroup);
    m_logoView->setObjectName(QStringLiteral("ImageLogo"));
    m_logoView->setToolTip(texts::logoHint);
    // This minimum is also the smallest room that showLogo scales the picture into.
    m_logoView->setMinimumSize(200, 110);
    m_logoView->setAlignment(Qt::AlignCenter);
    m_logoView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_logoView, &QWidget::customContextMenuRequested, this, &TF_Firmen::showLogoMenu);
    auto *logoLayout = new QVBoxLayout(logoGroup);
    logoLayout->addWidget(m_logoView, 1);
    logoLayout->addWidget(boundCheckBox(texts::transparentBox, kTransparentField, QStringLiteral("CheckTransparent")));

    QGroupBox *backup = group(texts::autoBackupGroup, QStringLiteral("GroupAutoSichern"), page);
    auto *backupLayout = new QVBoxLayout(backup);
    backupLayout->addWidget(boundCheckBox(texts::autoBackupOnTakeover, QStringLiteral("F_AutoSichernRechErst"),
                                          QStringLiteral("CheckDatenuebernahme")));
    backupLayout->addStretch();

    QGroupBox *corrections = group(QStringLiteral("Korrekturen"), QStringLiteral("GroupKorrekturen"), page);
    auto *correctionsLayout = new QVBoxLayout(corrections);
    // An older store leaves the field empty; the journal asks for a reason then, so the box shows it on.
    correctionsLayout->addWidget(boundCheckBox(records::texts::reasonRequiredSetting,
                                               QStringLiteral("F_KorrGrundVerlangt"),
                                               QStringLiteral("CheckKorrGrundVerlangt"), true));
    correctionsLayout->addStretch();

    // Each list text is a read-only text edit in its own group. Its group and edit names are the
    // ones the constructor looks up for m_heading and m_footer.
    const auto listText = [this, page](const QString &title, const QString &groupName, const QString &textName) {
        QGroupBox *box = group(title, groupName, page);
        auto *text = new QTextEdit(box);
        text->setObjectName(textName);
        text->setReadOnly(true);
        (new QVBoxLayout(box))->addWidget(text);
        return box;
    };

    auto *upper = new QHBoxLayout;
    upper->addWidget(numbers);
    upper->addWidget(logoGroup, 1);
    auto *settings = new QVBoxLayout;
    settings->addWidget(backup);
    settings->addWidget(corrections);
    upper->addLayout(settings);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(upper);
    layout->addWidget(listText(texts::headerGroup, QStringLiteral("GroupKopfzeile"), QStringLiteral("RichEditKopf")),
                      1);
    layout->addWidget(listText(texts::footerGroup, QStringLiteral("GroupFusszeile"), QStringLiteral("RichEditFuss")),
                      1);
    return page;
}

void TF_Firmen::showRecord()
{
    // A null field shows the box's whenEmpty value. A null F_KorrGrundVerlangt shows checked, a
    // null F_AutoSichernRechErst unchecked, and any other value is shown through toBool.
    for (auto it = m_checkBoxes.cbegin(); it != m_checkBoxes.cend(); ++it) {
        const QVariant value = editor()->record().value(it.value().field);
        it.key()->setChecked(value.isNull() ? it.value().whenEmpty : value.toBool());
    }
    showLogo();
    // The check covers a call made before the constructor has created the two displays.
    if (m_heading) {
        m_heading->refresh();
        m_footer->refresh();
    }
}

void TF_Firmen::showLogo()
{
    // The image is rebuilt from the stored bytes and the transparency flag on every call. Empty or
    // undecodable bytes give a null image, which clears the label.
    m_logo = report::companyLogo(editor()->record().value(kLogoField).toByteArray(),
                                 editor()->record().value(kTransparentField).toBool());
    if (m_logo.isNull()) {
        m_logoView->setPixmap({});
        return;
    }
    // The room is the label's contents size, but never less than its 200 × 110 minimum. A larger
    // picture is scaled down keeping its aspect ratio, so 400 × 110 becomes 200 × 55. A smaller
    // one is shown at its own size and never enlarged.
    const QSize room = m_logoView->contentsRect().size().expandedTo(m_logoView->minimumSize());
    const QImage shown = m_logo.width() > room.width() || m_logo.height() > room.height()
                             ? m_logo.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : m_logo;
    m_logoView->setPixmap(QPixmap::fromImage(shown));
}

void TF_Firmen::showLogoMenu(const QPoint &position)
{
    // The menu is local and exec blocks until it closes. Delete and Info are enabled only while a
    // logo is shown. The last entry has no connection and only closes the menu.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupLogo"));
    connect(menu.addAction(texts::loadPicture), &QAction::triggered, this, &TF_Firmen::chooseLogoFile);
    QAction *remove = menu.addAction(texts::deletePicture);
    QAction *info = menu.addAction(texts::pictureInfo);
    remove->setEnabled(!m_logo.isNull());
    info->setEnabled(!m_logo.isNull());
    connect(remove, &QAction::triggered, this, &TF_Firmen::deleteLogo);
    connect(info, &QAction::triggered, this, &TF_Firmen::showLogoInfo);
    menu.addAction(app::texts::abortButton);
    menu.exec(m_logoView->mapToGlobal(position));
}

void TF_Firmen::chooseLogoFile()
{
    const QString path = QFileDialog::getOpenFileName(this, texts::chooseLogo, QString(), texts::logoFilter);
    // An empty path means the file dialog was cancelled, and nothing changes.
    if (!path.isEmpty())
        loadLogo(path);
}

bool TF_Firmen::loadLogo(const QString &path)
{
    const app::Result<QByteArray> bytes = readLogoFile(path);
    // After a read failure the message is shown and nothing is written, so the stored logo stays.
    if (!bytes) {
        prompt().error(bytes.errorText());
        return false;
    }
    // The commit runs only when setting the field succeeded. The logo is redrawn either way, to
    // show what the record now holds.
    const bool stored = editor()->setFieldValue(kLogoField, bytes.value()) && editor()->commitEdit();
    showLogo();
    return stored;
}

void TF_Firmen::deleteLogo()
{
    // The question defaults to No.
    if (!prompt().confirm(texts::deleteLogo, app::UserPrompt::Preset::No))
        return;
    // A null variant of byte-array type empties the field. The commit follows only when the editor
    // accepted the value.
    if (editor()->setFieldValue(kLogoField, QVariant(QMetaType(QMetaType::QByteArray))))
        editor()->commitEdit();
    showLogo();
}

void TF_Firmen::showLogoInfo()
{
    if (m_logo.isNull())
        prompt().inform(texts::noLogo);
    else
        prompt().inform(texts::logoSize(m_logo.width(), m_logo.height()));
}

void TF_Firmen::chooseBank(const QString &text, BankField chosen)
{
    const bool byCode = chosen == BankField::Code;
    // The bank list is read again from the database on each call, and the first bank whose name or
    // code equals the text exactly wins. Choosing code 37040044, for example, writes that code and
    // then the matching bank's name. The other field follows only when the first write was
    // accepted. Text that matches no bank changes nothing here.
    for (const Bank &bank : readBanks(m_db))
        if ((byCode ? bank.code : bank.name) == text) {
            if (editor()->setFieldValue(byCode ? kBankCodeField : kBankNameField, text))
                editor()->setFieldValue(byCode ? kBankNameField : kBankCodeField, byCode ? bank.name : bank.code);
            return;
        }
}

bool TF_Firmen::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a bank list takes over what it shows, as choosing does.
    if (event->type() == QEvent::FocusOut) {
        // m_bankName and m_bankCode are assigned only after bankList returns, so these checks
        // cover focus events that arrive before that.
        if (m_bankName && (watched == m_bankName || watched == m_bankName->lineEdit()))
            chooseBank(m_bankName->currentText(), BankField::Name);
        else if (m_bankCode && (watched == m_bankCode || watched == m_bankCode->lineEdit()))
            chooseBank(m_bankCode->currentText(), BankField::Code);
    }
    // Every event, including the focus-out, still goes on to the base filter.
    return MasterDataDialog::eventFilter(watched, event);
}

} // namespace tekvora::masterdata
