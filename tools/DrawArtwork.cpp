// Draws the editor's five images into a folder (the project's resources/), optionally with a preview sheet.
// Everything is computed from fixed seeds, so running it twice writes identical files.

#include <juce_graphics/juce_graphics.h>

#include <iostream>

juce::Image drawKnobCap();
juce::Image drawButtonSkin();
juce::Image drawIconButtonSkin();
juce::Image drawFaceplateTexture();
juce::Image drawBackdrop();

namespace
{
bool writeImage (const juce::File& file, const juce::Image& image, juce::ImageFileFormat& format)
{
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (! out.openedOk() || ! format.writeImageToStream (image, out))
    {
        std::cerr << "could not write " << file.getFullPathName() << "\n";
        return false;
    }

    std::cout << "wrote " << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight()
              << ")\n";
    return true;
}
/** For looking at the artwork: the written files read back and laid over a faceplate-coloured panel, at full
    size and at the sizes the editor draws them. */
juce::Image makePreview (const juce::File& folder)
{
    auto load = [&folder] (const char* name) { return juce::ImageFileFormat::loadFrom (folder.getChildFile (name)); };
    const auto cap = load ("marsel_knob_cap.png");
    const auto key = load ("marsel_button_skin.png");
    const auto iconKey = load ("marsel_icon_button_skin.png");
    const auto texture = load ("marsel_worn_faceplate_texture.png");
    const auto backdrop = load ("marsel_soundsystem_backdrop.jpg");

    juce::Image preview (juce::Image::RGB, 1440, 1700, true);
    juce::Graphics g (preview);
    g.drawImageAt (backdrop, 0, 0);
    g.setColour (juce::Colour (0xff241d15));
    g.fillRect (0, 845, 1440, 855);
    g.setTiledImageFill (texture, 0, 0, 0.32f);
    g.fillRect (0, 845, 720, 855);

    for (auto x : { 20, 740 })
    {
        g.setOpacity (1.0f);
        g.drawImageAt (cap, x, 860);
        g.drawImage (cap, { (float) x + 530.0f, 870.0f, 120.0f, 118.0f });
        g.drawImage (cap, { (float) x + 530.0f, 1000.0f, 60.0f, 59.0f });
        g.drawImageAt (key, x, 1380);
        g.setOpacity (0.55f);
        g.drawImage (key, { (float) x + 530.0f, 1380.0f, 72.0f, 27.0f });
        g.drawImage (iconKey, { (float) x + 530.0f, 1420.0f, 28.0f, 27.0f });
        g.drawImage (iconKey, { (float) x + 20.0f, 1580.0f, 100.0f, 100.0f });
        g.setOpacity (0.78f);
        g.drawImage (key, { (float) x + 610.0f, 1380.0f, 72.0f, 27.0f });
        g.drawImage (iconKey, { (float) x + 570.0f, 1420.0f, 28.0f, 27.0f });
        g.drawImage (iconKey, { (float) x + 140.0f, 1580.0f, 100.0f, 100.0f });
    }

    return preview;
}
} // namespace

int main (int argc, char** argv)
{
    const auto wantsPreview = argc == 4 && juce::String (argv[2]) == "--preview";

    if (argc != 2 && ! wantsPreview)
    {
        std::cerr << "usage: " << argv[0] << " <resources folder> [--preview <png file>]\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (! folder.createDirectory())
        return 1;

    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (0.9f);

    auto ok = writeImage (folder.getChildFile ("marsel_knob_cap.png"), drawKnobCap(), png);
    ok = writeImage (folder.getChildFile ("marsel_button_skin.png"), drawButtonSkin(), png) && ok;
    ok = writeImage (folder.getChildFile ("marsel_icon_button_skin.png"), drawIconButtonSkin(), png) && ok;
    ok = writeImage (folder.getChildFile ("marsel_worn_faceplate_texture.png"), drawFaceplateTexture(), png) && ok;
    ok = writeImage (folder.getChildFile ("marsel_soundsystem_backdrop.jpg"), drawBackdrop(), jpeg) && ok;

    // The preview goes outside the resources folder: every image there is compiled into the plug-in.
    if (wantsPreview)
        ok = writeImage (juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]), makePreview (folder), png)
             && ok;

    return ok ? 0 : 1;
}
