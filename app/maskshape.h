// Window shapes cut from the alpha of a mask picture.
#pragma once

class QRegion;
class QString;

// The opaque pixels of the picture at `path` as a region. Decoding a mask picture costs
// about as much as building a small page, so each shape is read once and kept.
QRegion maskShape(const QString &path);

// Starts decoding the picture at `path` on a second thread, for a maskShape(path) that
// will follow while the window builds what the shape is for.
void prefetchMaskShape(const QString &path);
