package engine.plugins;

/**
 * Text messages from the Java plug-ins to named methods of the game's objects. The game delivers
 * a message at once, on the calling thread, and hands its effects to its main thread itself.
 */
public final class PluginMessages {
    private PluginMessages() {}

    /** False when no object of the game receives it. */
    public static native boolean send(String objectName, String method, String text);
}
