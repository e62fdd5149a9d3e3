package cn.morvu.kro;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/** What has crossed from the library into Java. */
final class Calls {
    static final List<String> notes = new ArrayList<>();
    static final Set<String> methods = new HashSet<>();

    static void note(String text) {
        notes.add(text);
    }

    /** Records the calling method with its arguments, and gives its result back. */
    static <T> T record(T result, Object... arguments) {
        StackTraceElement caller = new Throwable().getStackTrace()[1];
        methods.add(caller.getClassName() + "." + caller.getMethodName() + "/" + arguments.length);
        note(caller.getMethodName() + Arrays.deepToString(arguments));
        return result;
    }

    static void check(boolean holds, String what) {
        if (!holds)
            throw new AssertionError(what);
    }
}
