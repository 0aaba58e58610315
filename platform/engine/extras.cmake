# Drawing, tile maps, labels, settings and polygons, over FreeType, tinyxml2
# and zlib; images and textures are in the main list, over libpng.
find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(ENGINE_TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
target_sources(platform_engine PRIVATE
  core/ActionCamera.cpp
  core/OrbitCamera.cpp
  core/AtlasNode.cpp
  core/AutoPolygon.cpp
  core/DrawNode.cpp
  core/DrawNodeDraw.cpp
  core/GridAction.cpp
  core/LabelBMFont.cpp
  core/LabelTTF.cpp
  core/LayerColor.cpp
  core/LabelGlyphs.cpp
  core/LayerColorDraw.cpp
  core/LayerGradient.cpp
  core/LayerMultiplex.cpp
  core/MotionStreak.cpp
  core/ParticleBatchNode.cpp
  core/ParticleSystem.cpp
  core/PolygonInfo.cpp
  core/ReverseTime.cpp
  core/SpriteBatchNode.cpp
  base/Properties.cpp
  base/UserDefault.cpp
  deprecated/Array.cpp
  deprecated/ArrayPropertyList.cpp
  deprecated/String.cpp
  deprecated/MatrixStackFunctions.cpp
  experimental/TMXTiledMap.cpp
  tilemap/TMXLayer.cpp
  tilemap/TMXMapInfo.cpp
)
target_link_libraries(platform_engine PUBLIC Freetype::Freetype ZLIB::ZLIB PkgConfig::ENGINE_TINYXML2)
