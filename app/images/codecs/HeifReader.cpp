#include "images/codecs/HeifReader.h"

#include "images/FileBoxes.h"
#include "images/LinearLight.h"
#include "images/codecs/AvifReader.h"

#include <QColorSpace>
#include <QPointF>

#include <libheif/heif.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Outcome = CodecLibrary::Outcome;
using Problem = CodecLibrary::Problem;

struct HeifFree
{
    void operator()(heif_context* context) const { heif_context_free(context); }
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
    void operator()(heif_image* image) const { heif_image_release(image); }
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
    void operator()(heif_color_profile_nclx* nclx) const { heif_nclx_color_profile_free(nclx); }
};
template <typename T>
using HeifPointer = std::unique_ptr<T, HeifFree>;

QImage failed(Outcome& outcome, const heif_error& error)
{
    outcome.problem = error.subcode == heif_suberror_End_of_data ? Problem::CutShort : Problem::Failed;
    outcome.text = QString::fromUtf8(error.message);
    return QImage();
}

QImage stopped(Outcome& outcome)
{
    outcome.problem = Problem::Cancelled;
    return QImage();
}

// The transfer curves whose light Qt's colour spaces cannot hold: the picture is brought to linear
// light and tone-mapped here.
enum class Curve {
    Plain,
    Pq,
    Hlg,
};

struct Colours
{
    QColorSpace space = QColorSpace(QColorSpace::SRgb);
    Curve curve = Curve::Plain;
    // Coded in YCgCo.
    bool ycgco = false;
};

// The colour space the coded primaries and transfer curve describe: sRGB's curve for the curves
// of video (BT.709, BT.601, BT.2020), which pictures are encoded for, and for PQ and HLG once
// tone-mapped.
QColorSpace codedSpace(const heif_color_profile_nclx& nclx, Curve* curve)
{
    QColorSpace::TransferFunction transfer = QColorSpace::TransferFunction::SRgb;
    float gamma = 0.0f;
    *curve = Curve::Plain;
    switch (nclx.transfer_characteristics) {
    case heif_transfer_characteristic_linear:
        transfer = QColorSpace::TransferFunction::Linear;
        break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M:
        transfer = QColorSpace::TransferFunction::Gamma;
        gamma = 2.2f;
        break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G:
        transfer = QColorSpace::TransferFunction::Gamma;
        gamma = 2.8f;
        break;
    case heif_transfer_characteristic_ITU_R_BT_2100_0_PQ:
        *curve = Curve::Pq;
        break;
    case heif_transfer_characteristic_ITU_R_BT_2100_0_HLG:
        *curve = Curve::Hlg;
        break;
    default:
        break;
    }
    if (nclx.color_primaries == heif_color_primaries_ITU_R_BT_709_5 || nclx.color_primaries == heif_color_primaries_unspecified)
        return QColorSpace(QColorSpace::Primaries::SRgb, transfer, gamma);
    const QColorSpace space(QPointF(nclx.color_primary_white_x, nclx.color_primary_white_y),
                            QPointF(nclx.color_primary_red_x, nclx.color_primary_red_y),
                            QPointF(nclx.color_primary_green_x, nclx.color_primary_green_y),
                            QPointF(nclx.color_primary_blue_x, nclx.color_primary_blue_y), transfer, gamma);
    return space.isValid() ? space : QColorSpace(QColorSpace::Primaries::SRgb, transfer, gamma);
}

Colours coloursOf(const heif_image_handle* handle)
{
    Colours colours;
    heif_color_profile_nclx* rawNclx = nullptr;
    const heif_error nclxError = heif_image_handle_get_nclx_color_profile(handle, &rawNclx);
    const HeifPointer<heif_color_profile_nclx> nclx(nclxError.code == heif_error_Ok ? rawNclx : nullptr);
    if (nclx) {
        colours.space = codedSpace(*nclx, &colours.curve);
        colours.ycgco = nclx->matrix_coefficients == heif_matrix_coefficients_YCgCo;
    }
    // An ICC profile, when there is one beside, says more than the coded values.
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_rICC || type == heif_color_profile_type_prof) {
        QByteArray profile(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), Qt::Uninitialized);
        if (!profile.isEmpty() && heif_image_handle_get_raw_color_profile(handle, profile.data()).code == heif_error_Ok) {
            const QColorSpace space = QColorSpace::fromIccProfile(profile);
            colours.space = space.isValid() ? space : QColorSpace(QColorSpace::SRgb);
            colours.curve = Curve::Plain;
        }
    }
    return colours;
}

// The linear light of a coded value (0 to 1), where 1 is the white of a picture of standard
// range: PQ's 203 nits, HLG's signal of three quarters.
float linearOf(float coded, Curve curve)
{
    coded = std::clamp(coded, 0.0f, 1.0f);
    if (curve == Curve::Pq) {
        constexpr float m1 = 2610.0f / 16384.0f, m2 = 2523.0f / 4096.0f * 128.0f;
        constexpr float c1 = 3424.0f / 4096.0f, c2 = 2413.0f / 4096.0f * 32.0f, c3 = 2392.0f / 4096.0f * 32.0f;
        const float power = std::pow(coded, 1.0f / m2);
        const float nits = 10000.0f * std::pow(std::max(power - c1, 0.0f) / (c2 - c3 * power), 1.0f / m1);
        return nits / 203.0f;
    }
    constexpr float a = 0.17883277f, b = 0.28466892f, c = 0.55991073f;
    const float scene = coded <= 0.5f ? coded * coded / 3.0f : (std::exp((coded - c) / a) + b) / 12.0f;
    // The display's light at a peak of 1000 nits, its system gamma 1.2 applied to each
    // component alike.
    return 1000.0f * std::pow(scene, 1.2f) / 203.0f;
}

// Pictures of PQ or HLG: their 16-bit samples to linear light, tone-mapped.
QImage fromHighRange(const heif_image* decoded, bool hasAlpha, bool premultiplied, Curve curve,
                     const CodecLibrary::CancelCheck& cancelled, Outcome& outcome)
{
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    const int bits = heif_image_get_bits_per_pixel_range(decoded, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* data = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (!data || bits < 1 || bits > 16 || image.isNull()) {
        outcome.problem = Problem::Failed;
        outcome.text = QStringLiteral("The picture's samples could not be read.");
        return QImage();
    }
    const int channels = hasAlpha ? 4 : 3;
    const float top = float((1 << bits) - 1);
    // The same code always gives the same light: a table per code, not a power per sample.
    std::vector<float> light(size_t(1) << bits);
    for (size_t code = 0; code < light.size(); ++code)
        light[code] = linearOf(float(code) / top, curve);
    std::vector<float> row(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        if (cancelled && cancelled())
            return stopped(outcome);
        const uint8_t* in = data + qsizetype(y) * stride;
        for (int x = 0; x < width; ++x) {
            const uint8_t* pixelIn = in + qsizetype(x) * channels * 2;
            // Little-endian samples, whatever the machine's order.
            const auto sample = [&](int i) {
                return std::min<size_t>(size_t(pixelIn[2 * i]) | size_t(pixelIn[2 * i + 1]) << 8, light.size() - 1);
            };
            const float a = hasAlpha ? std::min(float(sample(3)) / top, 1.0f) : 1.0f;
            // A premultiplied picture's coded values are the light's times alpha already.
            const float scale = premultiplied ? 1.0f : a;
            float* pixel = row.data() + size_t(x) * 4;
            pixel[0] = light[sample(0)] * scale;
            pixel[1] = light[sample(1)] * scale;
            pixel[2] = light[sample(2)] * scale;
            pixel[3] = a;
        }
        LinearLight::toPremultipliedRow(row.data(), reinterpret_cast<QRgb*>(image.scanLine(y)), width);
    }
    return image;
}

// The interleaved eight-bit samples libheif made, as the picture.
QImage fromInterleaved(const heif_image* decoded, bool hasAlpha, bool premultiplied,
                       const CodecLibrary::CancelCheck& cancelled, Outcome& outcome)
{
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* data = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    QImage image(width, height,
                 hasAlpha ? (premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32)
                          : QImage::Format_RGB32);
    if (!data || image.isNull()) {
        outcome.problem = Problem::Failed;
        outcome.text = QStringLiteral("The picture's samples could not be read.");
        return QImage();
    }
    const int channels = hasAlpha ? 4 : 3;
    for (int y = 0; y < height; ++y) {
        if (cancelled && cancelled())
            return stopped(outcome);
        const uint8_t* in = data + qsizetype(y) * stride;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += channels)
            out[x] = qRgba(in[0], in[1], in[2], hasAlpha ? in[3] : 255);
    }
    return image;
}

} // namespace

QImage HeifReader::read(const QByteArray& bytes, const CodecLibrary::SizeCheck& sizeCheck,
                        const CodecLibrary::CancelCheck& cancelled, CodecLibrary::Outcome& outcome)
{
    // A box that claims more than the file holds: the file was cut.
    if (!FileBoxes::walk(bytes, 0, bytes.size(), [](const QByteArray&, qint64, qint64) { return true; })) {
        outcome.problem = Problem::CutShort;
        return QImage();
    }
    const HeifPointer<heif_context> context(heif_context_alloc());
    if (!context) {
        outcome.problem = Problem::Failed;
        outcome.text = QStringLiteral("Memory allocation failed");
        return QImage();
    }
    // Tiles are decoded on the decode's own thread: pictures are decoded many at a time already.
    heif_context_set_max_decoding_threads(context.get(), 0);
    // The program's own bound sizes the picture, as every other; libheif's would refuse a
    // picture the bound lets through with a false cause (a failed allocation).
    heif_context_set_maximum_image_size_limit(context.get(), 1 << 20);
    // The bytes outlive the context, which reads them where they are.
    heif_error error = heif_context_read_from_memory_without_copy(context.get(), bytes.constData(), size_t(bytes.size()), nullptr);
    if (error.code != heif_error_Ok)
        return failed(outcome, error);
    heif_image_handle* rawHandle = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    if (error.code != heif_error_Ok)
        return failed(outcome, error);
    const HeifPointer<heif_image_handle> handle(rawHandle);

    const bool hasAlpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    const bool premultiplied = hasAlpha && heif_image_handle_is_premultiplied_alpha(handle.get()) != 0;
    const Colours colours = coloursOf(handle.get());
    if (colours.ycgco) {
        QImage image = AvifReader::read(bytes, sizeCheck, cancelled, outcome);
        if (!image.isNull())
            image.setColorSpace(colours.space);
        return image;
    }
    const bool deep = heif_image_handle_get_luma_bits_per_pixel(handle.get()) > 8;
    // The coded planes, alpha's beside, the pixels libheif makes of them (at 16 bits a sample
    // first for a deeper picture) and the picture made here.
    const qint64 pixelBytes = deep ? 24 : 12;
    if (sizeCheck && !sizeCheck(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()), pixelBytes)) {
        outcome.problem = Problem::Refused;
        return QImage();
    }
    if (cancelled && cancelled())
        return stopped(outcome);

    const HeifPointer<heif_decoding_options> options(heif_decoding_options_alloc());
    if (!options) {
        outcome.problem = Problem::Failed;
        outcome.text = QStringLiteral("Memory allocation failed");
        return QImage();
    }
    const bool highRange = colours.curve != Curve::Plain;
    heif_colorspace space = heif_colorspace_RGB;
    heif_chroma chroma = hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB;
    if (highRange) {
        chroma = hasAlpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE;
    } else {
        options->convert_hdr_to_8bit = 1;
    }
    heif_image* rawImage = nullptr;
    error = heif_decode_image(handle.get(), &rawImage, space, chroma, options.get());
    const HeifPointer<heif_image> decoded(rawImage);
    if (error.code != heif_error_Ok)
        return failed(outcome, error);
    if (cancelled && cancelled())
        return stopped(outcome);

    QImage image;
    if (highRange)
        image = fromHighRange(decoded.get(), hasAlpha, premultiplied, colours.curve, cancelled, outcome);
    else
        image = fromInterleaved(decoded.get(), hasAlpha, premultiplied, cancelled, outcome);
    if (!image.isNull())
        image.setColorSpace(colours.space);
    return image;
}
