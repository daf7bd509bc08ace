// Whether this unit is built with the address sanitizer, whose allocator and
// shadow memory do not meet an address-space limit or a failed allocation
// the way a plain build does.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define STREAMS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STREAMS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef STREAMS_ADDRESS_SANITIZER
#define STREAMS_ADDRESS_SANITIZER 0
#endif
