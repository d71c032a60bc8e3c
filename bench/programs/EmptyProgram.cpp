// A C++ program that only starts and ends, linked with libstdc++ alone: the floor of any
// command's start-up.
#include <iostream>

int main() {
    std::cout << std::flush;
    return 0;
}
