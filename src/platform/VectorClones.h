#pragma once
// CALIX_VECTOR_CLONES before a function with a loop the compiler can turn into vector code: on
// x86-64 gcc builds it for the baseline, AVX2 and AVX-512, and the processor's kind picks one
// when the program starts. Clang (14) takes no clones on function templates, so there each loop
// is built once, for the baseline. Nor under the thread sanitizer: the loader runs the clones'
// selectors before the sanitizer's runtime is set up, and their instrumented entry faults.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define CALIX_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define CALIX_VECTOR_CLONES
#endif
