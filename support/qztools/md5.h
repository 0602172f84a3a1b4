/* MD5 message digest (RFC 1321) over data appended in any number of pieces.
   Usable from C and C++; the functions carry their plain names. */
#ifndef QZTOOLS_MD5_H
#define QZTOOLS_MD5_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char md5_byte_t;
typedef uint32_t md5_word_t;

typedef struct md5_digest_state {
    md5_word_t bit_count[2]; /* message length in bits, low word first */
    md5_word_t chain[4];     /* chaining values A, B, C, D */
    md5_byte_t block[64];    /* bytes waiting for a full block */
} md5_digest_state;

void md5_init(md5_digest_state *state);
void md5_append(md5_digest_state *state, const md5_byte_t *data, int nbytes);
void md5_finish(md5_digest_state *state, md5_byte_t digest[16]);

#ifdef __cplusplus
}
#endif

#endif /* QZTOOLS_MD5_H */
