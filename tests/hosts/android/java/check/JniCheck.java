import java.io.File;
import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.stream.Collectors;
import java.util.stream.Stream;

// Compares both sides of the JNI seam, the fault that crashes an Android game at its first call:
// every native method of the compiled app classes is implemented by the library with the same
// signature (registered, or exported under its JNI name), the library implements nothing the
// classes do not declare, and every Java method the library calls exists, static, with the
// signature it asks for.
// Usage: JniCheck <library table> <library's exported symbols> <app classes folder> <stub classes folder>
public final class JniCheck {
    static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        final List<String> table = Files.readAllLines(Path.of(args[0]));
        final Set<String> exported = Files.readAllLines(Path.of(args[1])).stream()
                .map(String::trim).filter(s -> !s.isEmpty()).collect(Collectors.toSet());
        final Path classes = Path.of(args[2]);
        final URLClassLoader loader = new URLClassLoader(
                new URL[] {classes.toUri().toURL(), new File(args[3]).toURI().toURL()}, null);

        final Set<String> implemented = new HashSet<>();
        for (String line : table) {
            final String[] f = line.split(" ");
            if (f[0].equals("native")) {
                implemented.add(f[1] + "." + f[2] + f[3]);
                if (f[4].equals("exported") && !exported.contains(jniName(f[1], f[2])))
                    failures.add("the library does not export " + jniName(f[1], f[2]));
            } else if (f[0].equals("calls")) {
                checkCalled(loader, f[1], f[2], f[3]);
            }
        }

        final Set<String> declared = new HashSet<>();
        for (String name : classNames(classes)) {
            final Class<?> c = Class.forName(name, false, loader);
            for (Method m : c.getDeclaredMethods())
                if (Modifier.isNative(m.getModifiers())) {
                    final String key = name.replace('.', '/') + "." + m.getName() + descriptor(m);
                    declared.add(key);
                    if (!Modifier.isStatic(m.getModifiers()))
                        failures.add(key + " is not static; the library implements static natives only");
                }
        }
        for (String key : declared)
            if (!implemented.contains(key))
                failures.add("declared in Java, not implemented with this signature: " + key);
        for (String key : implemented)
            if (!declared.contains(key))
                failures.add("implemented by the library, not declared with this signature: " + key);
        for (String symbol : exported)
            if (symbol.startsWith("Java_") && table.stream().noneMatch(l -> isExportOf(l, symbol)))
                failures.add("the library exports " + symbol + ", which no table entry names");

        for (String f : failures)
            System.out.println("FAILED: " + f);
        System.out.println(declared.size() + " natives and the library's calls checked");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    static void checkCalled(ClassLoader loader, String cls, String name, String signature) {
        final Class<?> c;
        try {
            c = Class.forName(cls.replace('/', '.'), false, loader);
        } catch (ClassNotFoundException e) {
            failures.add("the library calls " + cls + ", which the app does not have");
            return;
        }
        for (Method m : c.getDeclaredMethods())
            if (m.getName().equals(name) && descriptor(m).equals(signature)) {
                if (!Modifier.isStatic(m.getModifiers()) || !Modifier.isPublic(m.getModifiers()))
                    failures.add(cls + "." + name + signature + " must be public and static");
                return;
            }
        failures.add("the library calls " + cls + "." + name + signature + ", which the app does not have");
    }

    static boolean isExportOf(String line, String symbol) {
        final String[] f = line.split(" ");
        return f[0].equals("native") && jniName(f[1], f[2]).equals(symbol);
    }

    // The short JNI name of a native method (the app overloads none).
    static String jniName(String cls, String method) {
        return "Java_" + mangle(cls) + "_" + mangle(method);
    }

    static String mangle(String s) {
        final StringBuilder out = new StringBuilder();
        for (char ch : s.toCharArray()) {
            if (ch == '/') out.append('_');
            else if (ch == '_') out.append("_1");
            else if (ch == ';') out.append("_2");
            else if (ch == '[') out.append("_3");
            else if (ch < 128 && Character.isLetterOrDigit(ch)) out.append(ch);
            else out.append(String.format("_0%04x", (int) ch));
        }
        return out.toString();
    }

    static String descriptor(Method m) {
        final StringBuilder d = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes())
            d.append(typeCode(p));
        return d.append(')').append(typeCode(m.getReturnType())).toString();
    }

    static String typeCode(Class<?> t) {
        if (t.isArray()) return "[" + typeCode(t.getComponentType());
        if (t == void.class) return "V";
        if (t == boolean.class) return "Z";
        if (t == byte.class) return "B";
        if (t == char.class) return "C";
        if (t == short.class) return "S";
        if (t == int.class) return "I";
        if (t == long.class) return "J";
        if (t == float.class) return "F";
        if (t == double.class) return "D";
        return "L" + t.getName().replace('.', '/') + ";";
    }

    static List<String> classNames(Path root) throws IOException {
        try (Stream<Path> files = Files.walk(root)) {
            return files.filter(p -> p.toString().endsWith(".class"))
                    .map(p -> root.relativize(p).toString().replace(File.separatorChar, '.').replaceAll("\\.class$", ""))
                    .collect(Collectors.toList());
        }
    }
}
