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
    void save(const QImage &image, const QString &relativePath);

    const QString &resourceRoot() const { return root; }
    const QStringList &written() const { return files; }

private:
    QString root;
    QStringList files;
};

// A canvas to paint on: fully transparent when withAlpha, opaque black otherwise.
QImage newImage(int width, int height, bool withAlpha);

// Antialiased shapes, text and scaled pixmaps, filled without an outline.
void beginPainting(QPainter &painter);

// One of the program's faces ("LCARS", "Corporate Condensed", "Century Gothic") at a pixel
// size, unhinted and antialiased, so lettering does not depend on the screen's resolution.
QFont letteringFont(const QString &family, int pixelSize);

void generateShared(Output &out); // images/icon.png, images/icon-logo.png
// The program's icon for the desktop's menus: <size>x<size>/tovimar.png at 48, 128, 256.
void generateDesktopIcons(Output &out);
void generateLcars(Output &out);  // LCARS/*
void generateTos(Output &out);    // TOS/*
void generateEnt(Output &out);    // ENT/*

// Every written image at actual size with its path, on one sheet for review.
void generateContactSheet(const Output &out, const QString &sheetPath);

} // namespace artgen
