#pragma once

#include "core/Result.h"
#include "images/CodecLibrary.h"
#include "reading/DecodeBudget.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The program's side of the format libraries' module (CodecLibrary): loads it when a picture
// first needs it, and reads a picture through it within the bound and the shared decode budget,
// stopped by the context's cancel; a failure becomes an Error in plain words.
namespace CodecAdapter {

// The picture of the bytes, read as the codec's format (named format in refusals): its header's
// size checked against the bound and reserved in the budget (the reservation of the decode that
// checked the bytes first goes on where it covers that), turned, its colour profile as its colour
// space. The error when there is none.
Result<QImage> decode(CodecLibrary::Codec codec, const QByteArray& bytes, const QString& format,
                      DecodeBudget::Reservation& reservation, const DecodeContext& context);

} // namespace CodecAdapter
