#pragma once

#include "reading/DecodeContext.h"

#include <QBuffer>

// Bytes for a decoder that stop coming once the decode is cancelled (its DecodeContext says so):
// the reader then ends at once with an error instead of finishing a picture nobody waits for.
class CancellableBuffer : public QBuffer
{
public:
    CancellableBuffer(QByteArray* bytes, const DecodeContext& context)
        : QBuffer(bytes)
        , m_context(context)
    {
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_context.cancelled())
            return -1;
        return QBuffer::readData(data, maxSize);
    }

private:
    const DecodeContext& m_context;
};
