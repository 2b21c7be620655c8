// Shared pieces of the artwork generator. Every painter routine writes its images
// through Output so that the contact sheet can list them in the order they were made.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

class QPainter;

namespace artgen {

class Output
{
public:
    explicit Output(const QString &resourceRoot) : root(resourceRoot) {}

    // Saves under <resourceRoot>/<relativePath> ("LCARS/LCARS-Big.png"). Images made
    // with alpha keep an alpha channel in the file; the others are stored as plain RGB.
    // At a paint scale above 1 the file takes Qt's high-resolution name, "LCARS-Big@2x.png".
    void save(const QImage &image, const QString &relativePath);

    const QString &resourceRoot() const { return root; }
    const QStringList &written() const { return files; }

private:
    QString root;
    QStringList files;
};

// Pixels per drawing unit of the images made from now on: every painter routine draws in
// the units of the 1x picture, and newImage() makes a canvas `scale` times as large on each
// side whose painters scale by the same factor. 1 unless set.
void setPaintScale(int scale);
int paintScale();

// The name Qt looks for at a device pixel ratio of `scale`: "a/b.png" -> "a/b@2x.png".
QString scaledName(const QString &relativePath, int scale);

// A canvas to paint on: fully transparent when withAlpha, opaque black otherwise. Its size
// in drawing units is width x height; in pixels, that times the paint scale.
QImage newImage(int width, int height, bool withAlpha);

// The canvas in drawing units (QImage::rect() counts pixels).
QRect drawingRect(const QImage &image);

// Antialiased shapes, text and scaled pixmaps, filled without an outline.
void beginPainting(QPainter &painter);

// One of the program's faces ("LCARS", "Corporate Condensed", "Century Gothic") at a pixel
// size, unhinted and antialiased, so lettering does not depend on the screen's resolution.
QFont letteringFont(const QString &family, int pixelSize);

// images/icon.png, images/icon-logo.png and the window icon's sizes, images/icon-<size>.png.
void generateShared(Output &out);
// The program's icon for the desktop's menus: <size>x<size>/tovimar.png at 48, 128, 256.
void generateDesktopIcons(Output &out);
void generateLcars(Output &out); // LCARS/*
void generateTos(Output &out);   // TOS/*
void generateEnt(Output &out);   // ENT/*

// Every written image at actual size with its path, on one sheet for review.
// High-resolution images are shown pixel for pixel, so the sheet of the 2x set is twice as
// large as that of the 1x set.
void generateContactSheet(const Output &out, const QString &sheetPath);

} // namespace artgen
