// Counts heap traffic on the audio path. The global operator new/delete of this test binary are
// replaced, and on glibc without sanitizers so are malloc and friends. Outside an armed scope
// everything forwards unchanged, so the other tests in this binary are not affected.

#include "unit/EngineFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
 // The C allocation functions are replaced further down only under this condition. The __libc_
 // entry points declared here let those replacements reach the real allocator without calling
 // themselves.
 #define MV_COUNT_MALLOC 1
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}
#else
 // Without the C replacements, only operator new and delete are counted.
 #define MV_COUNT_MALLOC 0
#endif

namespace
{
// Only the thread that armed the counter counts, so a stray helper thread cannot fail the test.
// The global flag is checked first so that no thread-local storage is touched while the
// runtime is still starting up.
std::atomic<bool> anyArmed { false };
// These flags are per thread, so allocations on other threads go uncounted even while a counter is
// armed.
thread_local bool armed = false;
thread_local long heapCalls = 0;

// The hook only reads two flags and increments a counter, allocating nothing, so it can run inside
// the allocator itself.
inline void noteHeapCall() noexcept
{
    if (anyArmed.load (std::memory_order_relaxed) && armed)
        ++heapCalls;
}

// Scoped guard: the constructor zeroes this thread's count and arms it, and the destructor
// disarms. calls() must be read before the guard ends. Only one guard can be live at a time,
// because the destructor clears the global flag whatever other guards exist.
struct CountHeapCalls
{
    CountHeapCalls() noexcept
    {
        heapCalls = 0;
        armed = true;
        anyArmed.store (true);
    }
    ~CountHeapCalls() noexcept
    {
        armed = false;
        anyArmed.store (false);
    }
    long calls() const noexcept { return heapCalls; }
};

// Backs every plain and nothrow operator new. A zero-size request asks for one byte so that a
// non-null pointer comes back, and a null result becomes bad_alloc.
void* allocate (std::size_t size)
{
    noteHeapCall();
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    noteHeapCall();
    // The alignment is raised to at least the size of a pointer.
    const auto a = juce::jmax ((std::size_t) alignment, sizeof (void*));
    // aligned_alloc needs a size that is a multiple of the alignment. For example, 100 bytes at
    // 64-byte alignment rounds up to 128, and a size of 0 becomes one alignment unit.
    const auto rounded = (size + a - 1) / a * a;
    if (auto* p = std::aligned_alloc (a, rounded == 0 ? a : rounded))
        return p;
    throw std::bad_alloc();
}

// Freeing null is not counted, so deleting a null pointer on the audio path does not fail the
// test.
void release (void* p) noexcept
{
    if (p != nullptr)
        noteHeapCall();
    std::free (p);
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms turn the bad_alloc thrown by allocate into nullptr.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
// Every delete overload, sized or aligned, ends in release, so a free counts the same whichever
// form a delete expression selects.
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }

#if MV_COUNT_MALLOC
// operator new above ends in malloc, so a call through new counts twice; any count fails anyway.
extern "C"
{
    // Each C entry point counts once and then forwards to its __libc_ counterpart.
    void* malloc (size_t size)
    {
        noteHeapCall();
        return __libc_malloc (size);
    }
    void* calloc (size_t n, size_t size)
    {
        noteHeapCall();
        return __libc_calloc (n, size);
    }
    void* realloc (void* p, size_t size)
    {
        noteHeapCall();
        return __libc_realloc (p, size);
    }
    // aligned_alloc forwards to __libc_memalign, the only aligned entry point declared above.
    void* aligned_alloc (size_t alignment, size_t size)
    {
        noteHeapCall();
        return __libc_memalign (alignment, size);
    }
    void* memalign (size_t alignment, size_t size)
    {
        noteHeapCall();
        return __libc_memalign (alignment, size);
    }
    int posix_memalign (void** out, size_t alignment, size_t size)
    {
        noteHeapCall();
        // The alignment must be a power of two and a multiple of the pointer size. Otherwise the
        // error code is returned and *out is left untouched.
        if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
            return 22; // EINVAL
        *out = __libc_memalign (alignment, size);
        // Out-of-memory is reported only for a null result with a non-zero size; a zero size may
        // give null.
        return *out == nullptr && size != 0 ? 12 : 0; // ENOMEM
    }
    void free (void* p)
    {
        if (p != nullptr)
            noteHeapCall();
        __libc_free (p);
    }
}
#endif

using namespace enginetest;

TEST (RealtimeSafety, CounterSeesAllocations)
{
    long counted = 0;
    {
        CountHeapCalls counter;
        // new std::vector<float>(100) allocates the vector object and its buffer of 100 floats,
        // and the delete frees both, so at least two calls must be seen.
        auto* p = new std::vector<float> (100);
        delete p;
        counted = counter.calls();
    }
    EXPECT_GE (counted, 2); // the check below would pass vacuously if the counter were blind
#if MV_COUNT_MALLOC
    {
        CountHeapCalls counter;
        // volatile keeps the malloc/free pair from being removed as dead code, so exactly one
        // malloc and one free are counted.
        void* volatile raw = std::malloc (64);
        std::free (raw);
        EXPECT_EQ (counter.calls(), 2);
    }
#endif
}

TEST (RealtimeSafety, ProcessBlockNeverTouchesTheHeap)
{
    // A mode combines parameter settings, an input channel count and whether a capture is
    // listening. allStages makes the fixture start from its all-stages preset, and the mode's
    // settings are applied on top of it.
    struct Mode
    {
        const char* name;
        bool allStages;
        Settings settings;
        int channels;
        bool analysing = false;
    };
    const Mode modes[] = {
        { "defaults", false, {}, 2 },
        { "all stages", true, {}, 2 },
        { "all stages 4x", true, { { "oversample", 1.0f } }, 2 },
        { "bypass", true, { { "bypass", 1.0f } }, 2 },
        { "solo", true, { { "monobassolo", 1.0f } }, 2 },
        { "solo 4x", true, { { "monobassolo", 1.0f }, { "oversample", 1.0f } }, 2 },
        { "mono buffer", true, {}, 1 },
        { "mono buffer 4x", true, { { "oversample", 1.0f } }, 1 },
        { "mono buffer bypass", true, { { "bypass", 1.0f } }, 1 },
        { "listening to the input", true, {}, 2, true },
        { "listening while bypassed", true, { { "bypass", 1.0f } }, 2, true },
    };
    constexpr int prepared = 256;

    for (const auto& mode : modes)
    {
        PreparedProcessor fixture (48000.0, prepared, mode.allStages ? allStagesActive : Settings {});
        apply (fixture.processor, mode.settings);
        if (mode.analysing)
            fixture.processor.startAnalysis();
        juce::MidiBuffer midi;

        // The block lengths go below, equal to and above the prepared size of 256, up to 4097, so
        // blocks longer than the size given to prepareToPlay must also run without allocating.
        for (const auto length : { 1, 100, prepared, 1000, 4097 })
        {
            auto audio = makeProgramme (mode.channels, length, 48000.0, 0.8f);
            long calls = 0;
            for (int repeat = 0; repeat < 3; ++repeat)
            {
                // The counter is armed only around processBlock, so building the test audio is not
                // counted. The three repeats also catch work deferred past the first call.
                CountHeapCalls counter;
                fixture.processor.processBlock (audio, midi);
                calls += counter.calls();
            }
            EXPECT_EQ (calls, 0) << mode.name << ", block of " << length;
        }
    }
}
