/*
 * Computes an MD5 digest over data fed in any number of pieces. md5_init sets the chaining values
 * and zeroes the bit count. md5_append counts the bits and fills the 64-byte block buffer, then
 * hands every complete block, or runs of blocks taken straight from the caller's data, to
 * md5_blocks. md5_finish pads, appends the length and reads the digest out of the chaining values.
 * After md5_finish the state holds the padded message, so it needs md5_init again before it can be
 * reused.
 */
#include "md5.h"

#include <string.h>

/* The round functions in forms that need one operation less (F, G) or
   none of the host's NOT-and-OR pairs. */
#define F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define H(x, y, z) ((x) ^ (y) ^ (z))
#define I(x, y, z) ((y) ^ ((x) | ~(z)))
/* n must lie in 1..31, because a shift by 32 is undefined in C; every shift amount passed below is
   between 4 and 23. */
#define ROTATE_LEFT(x, n) (((x) << (n)) | ((x) >> (32 - (n))))

/* One step: a takes the round function of the other three plus the message word and the constant,
   is rotated, and then b is added. The callers rotate the roles of a, b, c and d from step to step
   instead of moving the values around. */
#define STEP(f, a, b, c, d, x, s, t)              \
    do {                                          \
        (a) += f((b), (c), (d)) + (x) + (t);      \
        (a) = ROTATE_LEFT((a), (s));              \
        (a) += (b);                               \
    } while (0)

/* G(b, c, d) = (b & d) | (c & ~d): the two halves share no bits, so they are
   added one after the other, the second on a value ready a step earlier. */
#define STEP_G(a, b, c, d, x, s, t)               \
    do {                                          \
        (a) += (x) + (t) + ((c) & ~(d));          \
        (a) += (b) & (d);                         \
        (a) = ROTATE_LEFT((a), (s));              \
        (a) += (b);                               \
    } while (0)

/* A little-endian word from four bytes at any address. */
static md5_word_t load_word(const md5_byte_t *p)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    /* memcpy rather than a pointer cast, so data at any alignment is read without breaking
       aliasing rules; the host order already matches. */
    md5_word_t w;
    memcpy(&w, p, 4);
    return w;
#else
    /* Assembles the word byte by byte, with the lowest address least significant, whatever the
       host order is. */
    return (md5_word_t)p[0] | ((md5_word_t)p[1] << 8) | ((md5_word_t)p[2] << 16) | ((md5_word_t)p[3] << 24);
#endif
}

/* The compression function over count 64-byte blocks; the chaining values
   stay in registers from one block to the next. */
static void md5_blocks(md5_digest_state *state, const md5_byte_t *data, size_t count)
{
    md5_word_t a = state->chain[0], b = state->chain[1], c = state->chain[2], d = state->chain[3];

    for (; count > 0; --count, data += 64) {
        /* The values at the start of the block are added back after the 64 steps, so each block's
           result depends on every block before it. */
        const md5_word_t aa = a, bb = b, cc = c, dd = d;
        md5_word_t X[16];
        int i;
        /* All 16 words are loaded first, because each round reads them in a different order. */
        for (i = 0; i < 16; ++i)
            X[i] = load_word(data + 4 * i);

        STEP(F, a, b, c, d, X[0], 7, 0xd76aa478);
        STEP(F, d, a, b, c, X[1], 12, 0xe8c7b756);
        STEP(F, c, d, a, b, X[2], 17, 0x242070db);
        STEP(F, b, c, d, a, X[3], 22, 0xc1bdceee);
        STEP(F, a, b, c, d, X[4], 7, 0xf57c0faf);
        STEP(F, d, a, b, c, X[5], 12, 0x4787c62a);
        STEP(F, c, d, a, b, X[6], 17, 0xa8304613);
        STEP(F, b, c, d, a, X[7], 22, 0xfd469501);
        STEP(F, a, b, c, d, X[8], 7, 0x698098d8);
        STEP(F, d, a, b, c, X[9], 12, 0x8b44f7af);
        STEP(F, c, d, a, b, X[10], 17, 0xffff5bb1);
        STEP(F, b, c, d, a, X[11], 22, 0x895cd7be);
        STEP(F, a, b, c, d, X[12], 7, 0x6b901122);
        STEP(F, d, a, b, c, X[13], 12, 0xfd987193);
        STEP(F, c, d, a, b, X[14], 17, 0xa679438e);
        STEP(F, b, c, d, a, X[15], 22, 0x49b40821);

        STEP_G(a, b, c, d, X[1], 5, 0xf61e2562);
        STEP_G(d, a, b, c, X[6], 9, 0xc040b340);
        STEP_G(c, d, a, b, X[11], 14, 0x265e5a51);
        STEP_G(b, c, d, a, X[0], 20, 0xe9b6c7aa);
        STEP_G(a, b, c, d, X[5], 5, 0xd62f105d);
        STEP_G(d, a, b, c, X[10], 9, 0x02441453);
        STEP_G(c, d, a, b, X[15], 14, 0xd8a1e681);
        STEP_G(b, c, d, a, X[4], 20, 0xe7d3fbc8);
        STEP_G(a, b, c, d, X[9], 5, 0x21e1cde6);
        STEP_G(d, a, b, c, X[14], 9, 0xc33707d6);
        STEP_G(c, d, a, b, X[3], 14, 0xf4d50d87);
        STEP_G(b, c, d, a, X[8], 20, 0x455a14ed);
        STEP_G(a, b, c, d, X[13], 5, 0xa9e3e905);
        STEP_G(d, a, b, c, X[2], 9, 0xfcefa3f8);
        STEP_G(c, d, a, b, X[7], 14, 0x676f02d9);
        STEP_G(b, c, d, a, X[12], 20, 0x8d2a4c8a);

        STEP(H, a, b, c, d, X[5], 4, 0xfffa3942);
        STEP(H, d, a, b, c, X[8], 11, 0x8771f681);
        STEP(H, c, d, a, b, X[11], 16, 0x6d9d6122);
        STEP(H, b, c, d, a, X[14], 23, 0xfde5380c);
        STEP(H, a, b, c, d, X[1], 4, 0xa4beea44);
        STEP(H, d, a, b, c, X[4], 11, 0x4bdecfa9);
        STEP(H, c, d, a, b, X[7], 16, 0xf6bb4b60);
        STEP(H, b, c, d, a, X[10], 23, 0xbebfbc70);
        STEP(H, a, b, c, d, X[13], 4, 0x289b7ec6);
        STEP(H, d, a, b, c, X[0], 11, 0xeaa127fa);
        STEP(H, c, d, a, b, X[3], 16, 0xd4ef3085);
        STEP(H, b, c, d, a, X[6], 23, 0x04881d05);
        STEP(H, a, b, c, d, X[9], 4, 0xd9d4d039);
        STEP(H, d, a, b, c, X[12], 11, 0xe6db99e5);
        STEP(H, c, d, a, b, X[15], 16, 0x1fa27cf8);
        STEP(H, b, c, d, a, X[2], 23, 0xc4ac5665);

        STEP(I, a, b, c, d, X[0], 6, 0xf4292244);
        STEP(I, d, a, b, c, X[7], 10, 0x432aff97);
        STEP(I, c, d, a, b, X[14], 15, 0xab9423a7);
        STEP(I, b, c, d, a, X[5], 21, 0xfc93a039);
        STEP(I, a, b, c, d, X[12], 6, 0x655b59c3);
        STEP(I, d, a, b, c, X[3], 10, 0x8f0ccc92);
        STEP(I, c, d, a, b, X[10], 15, 0xffeff47d);
        STEP(I, b, c, d, a, X[1], 21, 0x85845dd1);
        STEP(I, a, b, c, d, X[8], 6, 0x6fa87e4f);
        STEP(I, d, a, b, c, X[15], 10, 0xfe2ce6e0);
        STEP(I, c, d, a, b, X[6], 15, 0xa3014314);
        STEP(I, b, c, d, a, X[13], 21, 0x4e0811a1);
        STEP(I, a, b, c, d, X[4], 6, 0xf7537e82);
        STEP(I, d, a, b, c, X[11], 10, 0xbd3af235);
        STEP(I, c, d, a, b, X[2], 15, 0x2ad7d2bb);
        STEP(I, b, c, d, a, X[9], 21, 0xeb86d391);

        /* Adds the saved start values back in; the next block, or the caller, starts from these
           sums. */
        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }

    /* The state is written only once, after the last block of this call. */
    state->chain[0] = a;
    state->chain[1] = b;
    state->chain[2] = c;
    state->chain[3] = d;
}

/* Must run before the first md5_append. The block buffer needs no clearing, because a zero count
   means no bytes are waiting in it. */
void md5_init(md5_digest_state *state)
{
    state->bit_count[0] = state->bit_count[1] = 0;
    state->chain[0] = 0x67452301;
    state->chain[1] = 0xefcdab89;
    state->chain[2] = 0x98badcfe;
    state->chain[3] = 0x10325476;
}

void md5_append(md5_digest_state *state, const md5_byte_t *data, int nbytes)
{
    const md5_byte_t *p = data;
    unsigned int left = (unsigned int)nbytes;
    unsigned int offset;
    md5_word_t nbits;

    if (nbytes <= 0)
        return;

    /* The bytes already waiting in block are the byte count modulo 64, taken from the low bit
       word. After 70 bytes, for example, 560 bits >> 3 = 70 and 70 & 63 = 6. */
    offset = (state->bit_count[0] >> 3) & 63;
    /* The low 29 bits of nbytes, times 8, fit the low word; the top 3 bits go to the high word on
       the next line. */
    nbits = (md5_word_t)((unsigned int)nbytes << 3);

    state->bit_count[1] += (md5_word_t)((unsigned int)nbytes >> 29);
    state->bit_count[0] += nbits;
    /* The low word wrapped if it ended up below what was just added, so one is carried into the
       high word. */
    if (state->bit_count[0] < nbits)
        state->bit_count[1]++;

    if (offset) {
        /* Takes just enough to fill the block. With 60 bytes waiting and 10 new, 4 are copied and
           the block is compressed, and the other 6 go on below. */
        unsigned int copy = offset + left > 64 ? 64 - offset : left;
        memcpy(state->block + offset, p, copy);
        /* The block is still not full, so everything new stays buffered and nothing is compressed. */
        if (offset + copy < 64)
            return;
        p += copy;
        left -= copy;
        md5_blocks(state, state->block, 1);
    }

    if (left >= 64) {
        /* Whole blocks are compressed straight from the caller's buffer, without being copied
           through state->block. */
        md5_blocks(state, p, left / 64);
        /* left & ~63 is the number of bytes just compressed: with 150 left, 128 are compressed and
           22 remain. */
        p += left & ~63u;
        left &= 63;
    }

    /* The tail of under 64 bytes starts at offset 0, because any earlier partial block was
       completed above. */
    if (left)
        memcpy(state->block, p, left);
}

void md5_finish(md5_digest_state *state, md5_byte_t digest[16])
{
    /* Only the first byte is set; C's initialisation rules make the other 63 zero. */
    static const md5_byte_t pad[64] = {0x80};
    md5_byte_t length[8];
    int i;

    /* The length is read before padding, because md5_append adds the pad's bits to bit_count. The
       low word comes first, and each word is written least significant byte first. */
    for (i = 0; i < 8; ++i)
        length[i] = (md5_byte_t)(state->bit_count[i >> 2] >> ((i & 3) << 3));

    /* Pad to 56 bytes modulo 64, then append the length. */
    md5_append(state, pad, (int)(((55 - (state->bit_count[0] >> 3)) & 63) + 1));
    /* The pad length is ((55 - n) & 63) + 1 for n bytes so far. n = 0 gives 56, so the pad and the
       8 length bytes fill one block. n = 56 gives 64, reaching 120, which is again 56 modulo 64. */
    md5_append(state, length, 8);

    /* The digest is the four chaining words in order, each written least significant byte first. */
    for (i = 0; i < 16; ++i)
        digest[i] = (md5_byte_t)(state->chain[i >> 2] >> ((i & 3) << 3));
}
