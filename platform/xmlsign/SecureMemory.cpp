/*
 * Installs OpenSSL allocation hooks that wipe each block before freeing it, sized by the C
 * library's usable-size query. Where no such query exists the hooks are not built and the function
 * reports false.
 */
#include "SecureMemory.h"

#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#define ZEN_BLOCK_SIZE(p) malloc_usable_size(p)
#elif defined(_WIN32)
#include <malloc.h>
#define ZEN_BLOCK_SIZE(p) _msize(p)
#endif

namespace zen::xmlsign {

#ifdef ZEN_BLOCK_SIZE
namespace {

void* allocate(size_t size, const char*, int) { return std::malloc(size); }

void release(void* block, const char*, int)
{
    if (!block)
        return;
    // The usable size can exceed the requested size, so the whole block is wiped.
    OPENSSL_cleanse(block, ZEN_BLOCK_SIZE(block));
    std::free(block);
}

// Moved by hand, so that the old block is wiped too.
void* reallocate(void* block, size_t size, const char* file, int line)
{
    if (!block)
        return std::malloc(size);
    if (size == 0) {
        release(block, file, line);
        return nullptr;
    }
    const size_t old = ZEN_BLOCK_SIZE(block);
    // The move is done by hand so the old block passes through release and is wiped. If malloc
    // fails, the old block is left intact and null is returned, as realloc does.
    void* moved = std::malloc(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, old < size ? old : size);
    release(block, file, line);
    return moved;
}

} // namespace

bool WipeMemoryOpenSslFrees() { return CRYPTO_set_mem_functions(allocate, reallocate, release) == 1; }
#else
bool WipeMemoryOpenSslFrees() { return false; }
#endif

} // namespace zen::xmlsign
