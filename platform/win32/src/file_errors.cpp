/*
 * Translates the errno of a failed file or process call into a Win32 code by searching a small
 * fixed table.
 */
#include "file_errors.h"

#include <cerrno>

namespace win32::detail {

DWORD file_error_from_errno(int error) {
    static const struct {
        int posix;
        DWORD win32;
    } kErrors[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND},       {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {ELOOP, ERROR_PATH_NOT_FOUND},        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},         {EISDIR, ERROR_ACCESS_DENIED},
        {ENOEXEC, ERROR_BAD_EXE_FORMAT},      {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},    {EAGAIN, ERROR_NOT_ENOUGH_MEMORY},
        {E2BIG, ERROR_INVALID_PARAMETER},
    };
    // Several errno values share one code, so the mapping cannot be reversed: EACCES, EPERM and
    // EISDIR all become ERROR_ACCESS_DENIED.
    for (const auto& entry : kErrors)
        if (entry.posix == error) return entry.win32;
    // Values not in the table, 0 included, give this code.
    return ERROR_INVALID_PARAMETER;
}

}  // namespace win32::detail
