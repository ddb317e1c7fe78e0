/*
 * Implements the designer's attribute dialogs as free functions that all follow one pattern. Each
 * builds a SmallDialog, fills its form with named widgets set from the caller's value, and runs it
 * modally at a screen point. Only if the dialog is accepted does it copy the widgets back into the
 * caller's reference and return true. A false return leaves the value untouched. ColourButton
 * carries its own colour value, replaced through the colour dialog, and checkBox is a shorthand
 * for a named, preset check box.
 */
#include "printforms/ui/ElementDialogs.h"

#include "app/ui/DialogButtons.h"
#include "app/ui/WindowPlacement.h"
#include "printforms/PrintFormsTexts.h"
#include "report/ElementStyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tekvora::printforms {

namespace {

// Upper bound of the frame line width spin box. Stored widths outside 0 to 16 are clamped when the
// dialog opens.
constexpr int kMaxFrameWidth = 16;

/// A small dialog with its form and OK/Abbrechen; `run` shows it at `at`.
class SmallDialog : public QDialog
{
public:
    // The form layout is created without a parent and then added to the vertical layout above the
    // OK/cancel buttons, which gives it an owner.
    SmallDialog(QWidget *parent, const QString &objectName, const QString &caption)
        : QDialog(parent), form(new QFormLayout)
    {
        setObjectName(objectName);
        setWindowTitle(caption);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(app::makeOkCancelButtons(*this));
    }

    // adjustSize runs before placing so the dialog has its content size when moved to `at`. exec
    // blocks, and the result is true only for Accepted.
    bool run(QPoint at)
    {
        adjustSize();
        app::placeAt(*this, at);
        return exec() == QDialog::Accepted;
    }

    // Public so each edit function adds its rows directly.
    QFormLayout *form;
};

/// A button showing a colour; a click picks another through the colour dialog.
class ColourButton : public QPushButton
{
public:
    // The private show(qint32) hides QWidget::show inside this class, so the calls here set the
    // colour and do not change visibility.
    ColourButton(qint32 value, QWidget *parent) : QPushButton(parent), m_value(value)
    {
        setObjectName(QStringLiteral("btnColour"));
        show(value);
        connect(this, &QPushButton::clicked, this, [this] {
            // The colour dialog starts at the current colour. A cancelled dialog returns an
            // invalid colour, and the old value stays.
            const QColor chosen = QColorDialog::getColor(report::colourOf(m_value, Qt::black), this);
            if (chosen.isValid())
                show(report::colourValue(chosen));
        });
    }

    qint32 value() const { return m_value; }

private:
    // Stores the value and paints it into a 40 by 14 swatch used as the button's icon.
    void show(qint32 value)
    {
        m_value = value;
        QPixmap swatch(40, 14);
        swatch.fill(report::colourOf(value, Qt::black));
        setIcon(swatch);
        setIconSize(swatch.size());
    }

    qint32 m_value;
};

QCheckBox *checkBox(const QString &text, const QString &name, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

} // namespace

bool editFont(QWidget *parent, QPoint at, report::ElementFont &font)
{
    SmallDialog dialog(parent, QStringLiteral("FontDialog"), texts::fontCaption);
    auto *name = new QFontComboBox(&dialog);
    name->setObjectName(QStringLiteral("cbFontName"));
    name->setCurrentFont(QFont(font.name));
    auto *size = new QSpinBox(&dialog);
    size->setObjectName(QStringLiteral("spFontSize"));
    // QSpinBox::setValue clamps to its range, so a stored size of 0 shows as 1 and is saved as 1
    // on OK.
    size->setRange(1, 200);
    size->setValue(font.size);
    auto *bold = checkBox(texts::bold, QStringLiteral("cbBold"), font.style.bold, &dialog);
    auto *italic = checkBox(texts::italic, QStringLiteral("cbItalic"), font.style.italic, &dialog);
    auto *underline = checkBox(texts::underline, QStringLiteral("cbUnderline"), font.style.underline, &dialog);
    auto *strikeOut = checkBox(texts::strikeOut, QStringLiteral("cbStrikeOut"), font.style.strikeOut, &dialog);
    auto *colour = new ColourButton(font.color, &dialog);
    dialog.form->addRow(texts::fontNameLabel, name);
    dialog.form->addRow(texts::fontSizeLabel, size);
    dialog.form->addRow(QString(), bold);
    dialog.form->addRow(QString(), italic);
    dialog.form->addRow(QString(), underline);
    dialog.form->addRow(QString(), strikeOut);
    dialog.form->addRow(texts::colourLabel, colour);
    if (!dialog.run(at))
        return false;
    // The family is taken from the combo's current font, so an entry that matches no installed
    // font is not saved as typed.
    font.name = name->currentFont().family();
    font.size = size->value();
    // Aggregate initialisation depends on the style struct listing bold, italic, underline and
    // strikeOut in this order.
    font.style = {bold->isChecked(), italic->isChecked(), underline->isChecked(), strikeOut->isChecked()};
    font.color = colour->value();
    return true;
}

bool editFrame(QWidget *parent, QPoint at, report::ElementFrame &frame)
{
    SmallDialog dialog(parent, QStringLiteral("FrameDialog"), texts::frameCaption);
    auto *top = checkBox(texts::frameTop, QStringLiteral("cbTop"), frame.drawTop, &dialog);
    auto *bottom = checkBox(texts::frameBottom, QStringLiteral("cbBottom"), frame.drawBottom, &dialog);
    auto *right = checkBox(texts::frameRight, QStringLiteral("cbRight"), frame.drawRight, &dialog);
    auto *left = checkBox(texts::frameLeft, QStringLiteral("cbLeft"), frame.drawLeft, &dialog);
    auto *width = new QSpinBox(&dialog);
    width->setObjectName(QStringLiteral("spLineWidth"));
    width->setRange(0, kMaxFrameWidth);
    // For example, a stored width of 20 shows as 16 and is saved as 16 if OK is pressed.
    width->setValue(std::clamp(frame.lineWidth, 0, kMaxFrameWidth));
    auto *colour = new ColourButton(frame.color, &dialog);
    // The edge rows follow the order the boxes were made in: top, bottom, right, left.
    for (QCheckBox *edge : {top, bottom, right, left})
        dialog.form->addRow(QString(), edge);
    dialog.form->addRow(texts::lineWidthLabel, width);
    dialog.form->addRow(texts::colourLabel, colour);
    if (!dialog.run(at))
        return false;
    frame.drawTop = top->isChecked();
    frame.drawBottom = bottom->isChecked();
    frame.drawRight = right->isChecked();
    frame.drawLeft = left->isChecked();
    frame.lineWidth = width->value();
    frame.color = colour->value();
    return true;
}

// The caller supplies the title, so one dialog serves both a caption and a display mask.
bool editText(QWidget *parent, QPoint at, const QString &caption, QString &text)
{
    SmallDialog dialog(parent, QStringLiteral("TextDialog"), caption);
    auto *edit = new QLineEdit(text, &dialog);
    edit->setObjectName(QStringLiteral("edText"));
    edit->setMinimumWidth(300);
    dialog.form->addRow(edit);
    if (!dialog.run(at))
        return false;
    text = edit->text();
    return true;
}

bool editAlignment(QWidget *parent, QPoint at, report::Alignment &alignment)
{
    SmallDialog dialog(parent, QStringLiteral("AlignmentDialog"), texts::alignmentCaption);
    auto *group = new QGroupBox(texts::textAlignmentTitle, &dialog);
    auto *layout = new QVBoxLayout(group);
    auto *buttons = new QButtonGroup(&dialog);
    // A button's id in the group is its index in `choices`, which is how the checked button maps
    // back to an alignment.
    const QList<std::pair<QString, report::Alignment>> choices{{texts::alignLeftOption, report::Alignment::Left},
                                                               {texts::alignRightOption, report::Alignment::Right},
                                                               {texts::alignCentre, report::Alignment::Center}};
    for (int i = 0; i < choices.size(); ++i) {
        auto *button = new QRadioButton(choices.at(i).first, group);
        // If the current alignment matches none of the three choices, no button starts checked.
        button->setChecked(choices.at(i).second == alignment);
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
    dialog.form->addRow(group);
    // OK with no button checked gives a checkedId of -1 and is treated like cancel.
    if (!dialog.run(at) || buttons->checkedId() < 0)
        return false;
    alignment = choices.at(buttons->checkedId()).second;
    return true;
}

bool editImage(QWidget *parent, QPoint at, bool &stretch, bool &center)
{
    SmallDialog dialog(parent, QStringLiteral("ImageDialog"), texts::pictureCaption);
    auto *fit = checkBox(texts::stretchPicture, QStringLiteral("cbStretch"), stretch, &dialog);
    auto *centred = checkBox(texts::centrePicture, QStringLiteral("cbCenter"), center, &dialog);
    dialog.form->addRow(fit);
    dialog.form->addRow(centred);
    if (!dialog.run(at))
        return false;
    stretch = fit->isChecked();
    center = centred->isChecked();
    return true;
}

bool editPrintOptions(QWidget *parent, QPoint at, const QStringList &printers, int &printer, int &bin)
{
    SmallDialog dialog(parent, QStringLiteral("OptionsDialog"), texts::optionsCaption);
    auto *printerBox = new QComboBox(&dialog);
    printerBox->setObjectName(QStringLiteral("cbPrinter"));
    // The default printer entry is appended after the installed printers, so its index equals
    // printers.size().
    printerBox->addItems(printers);
    printerBox->addItem(texts::defaultPrinter);
    // An index outside the list selects the default entry. For example, with two printers, a
    // stored -1 or 5 selects index 2.
    printerBox->setCurrentIndex(printer >= 0 && printer < printers.size() ? printer : int(printers.size()));
    auto *binBox = new QComboBox(&dialog);
    binBox->setObjectName(QStringLiteral("cbBin"));
    binBox->addItems(texts::paperBins());
    // The stored bin is clamped into the bin list, so -3 shows as the first bin.
    binBox->setCurrentIndex(std::clamp(bin, 0, int(binBox->count()) - 1));
    dialog.form->addRow(texts::printerChoice, printerBox);
    dialog.form->addRow(texts::paperSource, binBox);
    if (!dialog.run(at))
        return false;
    // Choosing the default entry is saved as -1. Any other index is saved as the printer's
    // position in `printers`.
    printer = printerBox->currentIndex() < printers.size() ? printerBox->currentIndex() : -1;
    bin = binBox->currentIndex();
    return true;
}

} // namespace tekvora::printforms
