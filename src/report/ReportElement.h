#pragma once

#include "report/DesignerPixels.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tekvora::report {

/// Colours are 32-bit colour values as definition files keep them: 0x00BBGGRR.
inline constexpr qint32 kBlack = 0x000000;
inline constexpr qint32 kWhite = 0xFFFFFF;

enum class ElementKind { Band, TextLabel, DataField, RichTextField, RichText, Image, SystemData, Expression, Other };

/// Where a band prints. Page header and footer on every page, the title once at the start, the
/// column header at the top of every page, a detail band per row, a sub-detail band per row of
/// its master's detail rows, a group header where its field changes, the summary at the end, and
/// a child band right after the band it belongs to.
enum class BandType { PageHeader, Title, ColumnHeader, Detail, SubDetail, GroupHeader, Summary, PageFooter, Child };

enum class Alignment { Left, Right, Center };

/// In the order definition files number them ("psSolid" ... "psInsideFrame").
enum class FrameStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

enum class SystemData { Date, Time, DateTime, PageNumber };

struct FontStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontStyle &) const = default;
};

struct ElementFont
{
    QString name = QStringLiteral("Arial");
    int size = 10; ///< points
    FontStyle style;
    qint32 color = kBlack;
};

struct ElementFrame
{
    qint32 color = kBlack;
    FrameStyle style = FrameStyle::Solid;
    int lineWidth = 1; ///< designer pixels
    bool drawTop = false;
    bool drawBottom = false;
    bool drawLeft = false;
    bool drawRight = false;

    bool drawsAnyEdge() const { return drawTop || drawBottom || drawLeft || drawRight; }
};

/// One named element of a report. The first group of members is what definition files set;
/// the second is declared in code only.
struct Element
{
    QString name;
    ElementKind kind = ElementKind::Other;
    /// The container: the report's name for a band, a band's name for every other element;
    /// empty for an element taken off the report, which never prints.
    QString parent;
    bool enabled = true;
    int left = 0; ///< designer pixels, relative to the band
    int top = 0;
    int width = 0;
    int height = 0;
    qint32 color = kWhite;
    bool transparent = false;
    QString caption; ///< text labels; the text in front of system data
    QString mask;    ///< data fields: display mask
    Alignment alignment = Alignment::Left;
    ElementFont font;
    ElementFrame frame;
    bool center = false;  ///< images
    bool stretch = false; ///< images: fitted into the element, keeping the picture's proportions

    BandType bandType = BandType::Detail;
    /// Sub-detail: the band whose rows drive it. Child: the band it prints after.
    QString master;
    /// Data and rich-text fields: the field printed. Group header: the field whose change it marks.
    QString field;
    /// Data and rich-text fields: a named record of the report; empty means the rows of the band.
    QString record;
    SystemData systemData = SystemData::Date;
    QByteArray richText;     ///< rich text: its RTF
    QImage picture;          ///< images
    bool barcodeText = true; ///< barcodes: the human-readable line under the bars
    bool wordWrap = false;   ///< texts: break into lines within the element instead of one line
};

/// "band", "text_label", ... as the command line shows kinds.
QString kindName(ElementKind kind);
/// "plain", "subdetail", "group" or "child": how definition files tell bands apart.
QString bandTypeName(BandType type);
/// Only plain bands get the separator line of "=" in definition files.
bool isPlainBand(BandType type);

} // namespace tekvora::report
