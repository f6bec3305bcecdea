// The frame wizard. Until its dialog exists the program reports its version.
#include <iostream>

int main() {
    std::cout << "Zorvan " << ZORVAN_VERSION << '\n';
    return 0;
}
