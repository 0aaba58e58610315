Type="Node" is not a document <PropertyGroup
