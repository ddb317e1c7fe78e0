/*
 * Builds the report used by all definition-file tests: a page header, a detail band with a
 * subdetail, and a summary band, holding one element of each kind. The tests compare against its
 * built-in geometry and parents; for example, QRDBTextName sits at left 90 and QRExpr1 at 500
 * until a file changes them.
 */
#pragma once

#include "report/Report.h"

namespace tekvora::test {

/// A small report with an element of every kind, for reading and writing definition files.
inline report::Report definitionFixture()
{
    using namespace report;
    Report report("TQRTest", "Druck Test");
    report.addBand("PageHeaderBand1", BandType::PageHeader, 40);
    report.addLabel("QRLabelKopf", {10, 5, 100, 17}, "Kopf");
    report.addBand("DetailBand1", BandType::Detail, 20);
    report.addDataField("QRDBTextNr", {0, 0, 80, 17}, "Nr");
    report.addDataField("QRDBTextName", {90, 0, 80, 17}, "Name");
    report.addSubDetail("QRSubDetail1", "DetailBand1", 18, {});
    report.addRichTextField("QRDBRichText1", {0, 0, 200, 17}, "Text");
    report.addRichText("QRRichText1", {0, 0, 200, 17}, "{\\rtf1 x}");
    report.addImage("QRImage1", {300, 0, 60, 40});
    report.addSystemData("QRSysData1", {400, 0, 60, 17}, SystemData::PageNumber);
    report.addExpression("QRExpr1", {500, 0, 60, 17});
    report.addOther("QRShape1", {600, 0, 20, 17});
    report.addBand("SummaryBand1", BandType::Summary, 30);
    report.addLabel("QRLabelEnde", {0, 5, 100, 17}, "Ende");
    return report;
}

} // namespace tekvora::test
