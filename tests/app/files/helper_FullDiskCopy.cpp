/*
 * Creates an empty memfd and seals its size and seals before handing it out; errno is saved before
 * close() can change it.
 */
#include "helper_FullDiskCopy.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

int fullDiskCopyDescriptor(int* error)
{
    const int fd = ::memfd_create("brimlow-full-disk", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0 || ::fcntl(fd, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SEAL) != 0) {
        if (error)
            *error = errno;
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}
