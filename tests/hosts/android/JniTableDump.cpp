// Prints what libgame.so says crosses to Java, for the app's check (JniCheck.java):
//   native <class> <method> <signature> registered|exported
//   calls <class> <method> <signature>
#include "hosts/android/JniTable.h"

#include <cstdio>

int main()
{
    for (const hosts::NativeEntry& e : hosts::natives())
        std::printf("native %s %s %s %s\n", e.className, e.name, e.signature.c_str(),
                    e.registered ? "registered" : "exported");
    for (const hosts::JavaMethod& m : hosts::javaMethods())
        std::printf("calls %s %s %s\n", m.className, m.name, m.signature);
    return 0;
}
