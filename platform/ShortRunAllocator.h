#pragma once

namespace zelvin {

// For a program that lives for one command: large blocks (the models are a few hundred
// kilobytes each) come from the heap and are reused once freed, instead of being mapped
// afresh and unmapped again, which costs every page's first-touch fault each time. Freed
// memory is kept until the program ends. Does nothing where the allocator has no such knobs.
void UseShortRunAllocator();

} // namespace zelvin
