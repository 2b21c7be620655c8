// The texts of the information windows that are written rather than drawn: the release
// facts, the links, the legal notice, and the credits and stardate documents that scroll.
#pragma once

#include <QString>
#include <QUrl>

namespace InfoTexts {

// "THE TOVIMAR DEVELOPERS": who wrote the program and designed its stardate time system.
QString authors();
QString versionLine();     // "VERSION: 1.0"
QString releaseDateLine(); // "RELEASE DATE: DECEMBER 15, 2026"

// How a small rich-text label sets its text and links.
struct LabelLook
{
    QString font;       // CSS font family list and size, e.g. "'LCARS'; font-size:16pt"
    QString linkColour; // "#5355de"
    bool underlinedLinks = false;
};
// Where the website link and the feedback notice lead: what the build set, or else this
// program's README, the installed one when the program is installed.
QUrl websiteUrl();
QUrl feedbackUrl();
// One line whose whole text links to the program's website.
QString websiteLink(const LabelLook &look);
// Two lines: what to report, and where to.
QString feedbackNotice(const LabelLook &look);
// The rights notice and the statement that no owner of the fiction stands behind the
// program, in two or three lines.
QString legalNotice(const QString &font, int lines);
// The rights notice alone: the year on one line, the holder on the next.
QString rightsNotice(const QString &font);

// The two looks of the scrolling documents.
enum class DocumentLook
{
    Lcars, // the LCARS face at 16 pt, minus signs around headings
    Tos,   // "Corporate Condensed" at 10 pt, hyphens around headings
};

// The credits, each row's dots filling it to the right edge of a text page of the given
// width, measured in the font the document sets.
QString creditsDocument(DocumentLook look, int pageWidth);
// The rules of the stardate time system and a few facts that follow from them.
QString specificationDocument(DocumentLook look);

// The room a row has on a text page of the given width: the page less the document's and
// the paragraph's side margins.
qreal rowWidth(DocumentLook look, int pageWidth);

} // namespace InfoTexts
