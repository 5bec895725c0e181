#include "widgets/ShadowBlur.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// One pass of a running-sum box blur of half-width r over a line of n values with a stride.
void boxLine(const quint8* in, quint8* out, int n, int stride, int r)
{
    const int width = 2 * r + 1;
    int sum = 0;
    // Values outside the line are transparent.
    for (int i = 0; i <= r && i < n; ++i)
        sum += in[i * stride];
    for (int i = 0; i < n; ++i) {
        out[i * stride] = quint8((sum + width / 2) / width);
        const int add = i + r + 1;
        const int sub = i - r;
        if (add < n)
            sum += in[add * stride];
        if (sub >= 0)
            sum -= in[sub * stride];
    }
}

void boxBlur(std::vector<quint8>& alpha, std::vector<quint8>& scratch, int w, int h, int r)
{
    for (int y = 0; y < h; ++y)
        boxLine(alpha.data() + size_t(y) * w, scratch.data() + size_t(y) * w, w, 1, r);
    for (int x = 0; x < w; ++x)
        boxLine(scratch.data() + x, alpha.data() + x, h, w, r);
}
} // namespace

QImage shadowImage(const QImage& source, QPoint offset, double blurRadius, const QColor& color)
{
    const int w = source.width();
    const int h = source.height();
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(source.devicePixelRatio());
    result.fill(Qt::transparent);
    if (w <= 0 || h <= 0)
        return result;

    const QImage src = source.format() == QImage::Format_ARGB32_Premultiplied
                           ? source
                           : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<quint8> alpha(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        const int sy = y - offset.y();
        if (sy < 0 || sy >= h)
            continue;
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        quint8* out = alpha.data() + size_t(y) * w;
        const int x0 = std::max(0, offset.x());
        const int x1 = std::min(w, w + offset.x());
        for (int x = x0; x < x1; ++x)
            out[x] = quint8(qAlpha(line[x - offset.x()]));
    }

    const int r = blurRadius > 0 ? std::max(1, int(std::lround(blurRadius / 2))) : 0;
    if (r > 0) {
        std::vector<quint8> scratch(alpha.size());
        for (int pass = 0; pass < 3; ++pass)
            boxBlur(alpha, scratch, w, h, r);
    }

    const QRgb premultiplied = qPremultiply(color.rgba());
    const int cr = qRed(premultiplied), cg = qGreen(premultiplied), cb = qBlue(premultiplied),
              ca = qAlpha(premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const quint8* a = alpha.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const int v = a[x];
            if (v == 0)
                continue;
            line[x] = qRgba((cr * v + 127) / 255, (cg * v + 127) / 255, (cb * v + 127) / 255, (ca * v + 127) / 255);
        }
    }
    return result;
}
