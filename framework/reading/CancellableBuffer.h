#pragma once

#include "reading/DecodeBudget.h"

#include <QBuffer>

// Bytes for a decoder that stop coming once the decode is cancelled (DecodeBudget::CancelScope):
// the reader then ends at once with an error instead of finishing a picture nobody waits for.
class CancellableBuffer : public QBuffer
{
public:
    using QBuffer::QBuffer;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (DecodeBudget::cancelledOnThisThread())
            return -1;
        return QBuffer::readData(data, maxSize);
    }
};
