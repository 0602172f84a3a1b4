/* Compiled as C: the digest header and functions serve C callers too. */
#include <string.h>

#include "md5.h"

void md5_from_c(const char *text, md5_byte_t digest[16])
{
    md5_digest_state state;
    md5_init(&state);
    md5_append(&state, (const md5_byte_t *)text, (int)strlen(text));
    md5_finish(&state, digest);
}
